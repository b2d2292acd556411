#pragma once

class QCoreApplication;
class QLocale;
class QObject;

namespace platform {

// Chooses the language of the window from the user's settings as Qt reads
// them (LANGUAGE, LC_ALL, LC_MESSAGES, LANG: QLocale::uiLanguages()) and
// installs it: the first of those languages that the registered program
// has a translation of (ResourceModule::translationFolder), whose texts
// every resource text then goes through (SetResourceTextTranslator), and
// Qt's own texts in that language (qtbase_<language> from Qt's
// translations folder, Debian's qt6-translations-l10n), so standard
// buttons, context menus and dialogs read in the same language. Without a
// translation for any of them the program's texts stay as written and
// Qt's own texts are Japanese, as on a Japanese desktop. The translators
// live as long as `app`. Yields false when Qt's texts could not be loaded;
// Qt's own English texts stay then.
bool InstallTranslations(QCoreApplication& app);

// The same for the languages of `locale` (QLocale::uiLanguages()), the
// translators owned by `owner`: deleting it takes them out again.
bool InstallTranslations(QObject& owner, const QLocale& locale);

}  // namespace platform
