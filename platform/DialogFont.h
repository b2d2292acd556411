#pragma once

#include <QFont>

class QApplication;

namespace platform {

// The face the dialog font asks for (Debian's fonts-ipafont-gothic). When it
// is missing, fontconfig substitutes another face that has Japanese glyphs.
inline constexpr const char* kDialogFontFamily = "IPAPGothic";

// The font of every template's controls: kDialogFontFamily at the largest
// pixel size at which each text label of the form fits its box. Computed on
// the first call (a QGuiApplication must exist) and kept.
QFont DialogFont();

// Makes DialogFont the application's font, so windows that no template
// builds (menus, status bar, message boxes) read in the same face. Qt's
// default sans face would fall back to a fixed-width Japanese font here.
void ApplyApplicationFont(QApplication& app);

}  // namespace platform
