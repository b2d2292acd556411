#include "platform/DialogFont.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

#include "platform/Controls.h"
#include "platform/DialogUnits.h"
#include "platform/ResourceModule.h"

namespace platform {

namespace {

// The search range. Above kLargestPixelSize no label box of the form could
// hold a line; below kSmallestPixelSize text is no longer legible, so that
// size is taken even if some label would still be clipped.
constexpr int kLargestPixelSize = 32;
constexpr int kSmallestPixelSize = 6;

QFont FontAtPixelSize(int pixelSize) {
    QFont font(QString::fromLatin1(kDialogFontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// Whether every text label of `dialog` fits its box in `font`: the advance
// of the text the window shows (in the user's language) is at most the box
// width, and one line (ascent + descent) is at most one pixel taller than
// the box. That pixel is the room a classic
// static leaves below its box, where only descenders reach; a full pixel
// more would cut a line of text visibly.
bool LabelsFit(const DialogTemplate& dialog, const QFont& font) {
    const QFontMetrics metrics(font);
    for (const ControlTemplate& c : dialog.controls) {
        if (!IsTextStatic(c)) continue;
        const QRect box = MapDialogRect(c.x, c.y, c.cx, c.cy);
        if (metrics.horizontalAdvance(StaticTextShown(TranslateResourceText(kDialogsContext, c.text), c.style)) >
            box.width())
            return false;
        if (metrics.ascent() + metrics.descent() > box.height() + 1) return false;
    }
    return true;
}

bool AllLabelsFit(std::span<const DialogTemplate* const> dialogs, const QFont& font) {
    return std::ranges::all_of(dialogs, [&](const DialogTemplate* d) { return LabelsFit(*d, font); });
}

}  // namespace

QFont FitDialogFont(std::span<const DialogTemplate* const> dialogs) {
    for (int size = kLargestPixelSize; size > kSmallestPixelSize; --size) {
        QFont font = FontAtPixelSize(size);
        if (AllLabelsFit(dialogs, font)) return font;
    }
    return FontAtPixelSize(kSmallestPixelSize);
}

QFont DialogFont() {
    static const QFont font = FitDialogFont(AfxGetResourceModule().dialogs);
    return font;
}

void ApplyApplicationFont(QApplication& app) { app.setFont(DialogFont()); }

}  // namespace platform
