#pragma once

#include <QFont>
#include <span>

#include "platform/DialogFontFamily.h"
#include "platform/ResourceTypes.h"

class QApplication;

namespace platform {

// kDialogFontFamily at the largest pixel size at which every text label of
// `dialogs` fits its box (at the smallest legible size when none does).
// A QGuiApplication must exist.
QFont FitDialogFont(std::span<const DialogTemplate* const> dialogs);

// The font of every template's controls: FitDialogFont over the dialog
// templates of the registered resource module, so that every label the
// program shows fits. Computed on the first call, after the program has
// registered its module, and kept.
QFont DialogFont();

// Makes DialogFont the application's font, so windows that no template
// builds (menus, status bar, message boxes) read in the same face. Qt's
// default sans face would fall back to a fixed-width Japanese font here.
void ApplyApplicationFont(QApplication& app);

}  // namespace platform
