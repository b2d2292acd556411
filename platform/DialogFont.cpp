#include "platform/DialogFont.h"

#include <QApplication>
#include <QFontMetrics>

#include "platform/Controls.h"
#include "platform/DialogUnits.h"
#include "res/FormTemplate.h"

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

// Whether every text label of `dialog` fits its box in `font`: the text's
// advance is at most the box width, and one line (ascent + descent) is at
// most one pixel taller than the box. That pixel is the room a classic
// static leaves below its box, where only descenders reach; a full pixel
// more would cut a line of text visibly.
bool LabelsFit(const DialogTemplate& dialog, const QFont& font) {
    const QFontMetrics metrics(font);
    for (const ControlTemplate& c : dialog.controls) {
        if (!IsTextStatic(c)) continue;
        const QRect box = MapDialogRect(c.x, c.y, c.cx, c.cy);
        if (metrics.horizontalAdvance(StaticTextShown(c.text, c.style)) > box.width()) return false;
        if (metrics.ascent() + metrics.descent() > box.height() + 1) return false;
    }
    return true;
}

QFont ComputeDialogFont() {
    const DialogTemplate& form = res::FormTemplate();
    for (int size = kLargestPixelSize; size > kSmallestPixelSize; --size) {
        QFont font = FontAtPixelSize(size);
        if (LabelsFit(form, font)) return font;
    }
    return FontAtPixelSize(kSmallestPixelSize);
}

}  // namespace

QFont DialogFont() {
    static const QFont font = ComputeDialogFont();
    return font;
}

void ApplyApplicationFont(QApplication& app) { app.setFont(DialogFont()); }

}  // namespace platform
