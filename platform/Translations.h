#pragma once

class QCoreApplication;

namespace platform {

// Installs Qt's Japanese texts (qtbase_ja from Qt's translations folder,
// Debian's qt6-translations-l10n), so standard buttons, context menus and
// dialogs read as on a Japanese desktop. The translator lives as long as
// `app`. Yields false when the file could not be loaded; Qt's own English
// texts stay then.
bool InstallTranslations(QCoreApplication& app);

}  // namespace platform
