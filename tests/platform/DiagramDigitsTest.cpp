// The digits of the diagram's scales against the form's text: at scale K
// the form draws its text K times larger, and the diagram's built-in bitmap
// digits at K must be at least as tall as the dialog font's digits at K.
// Both fonts the form can show are measured: the one its controls use
// (DialogFont, fitted to the templates) and the face and size the templates
// name (res/DialogFont.h), as fontconfig resolves it here.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/BitmapFont.h"
#include "platform/DialogFont.h"
#include "res/DialogFont.h"
#include "surface/Raster.h"

namespace {

// The tallest digit's ink in `font`, in pixels.
int FontDigitHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    int height = 0;
    for (char c = '0'; c <= '9'; ++c) height = std::max(height, metrics.tightBoundingRect(QString(QChar(c))).height());
    return height;
}

// The shortest bitmap digit's ink drawn at K, in pixels.
int BitmapDigitHeight(int k) {
    int height = core::kGlyphHeight * k;
    for (char c = '0'; c <= '9'; ++c) {
        surface::Raster r(core::TextWidth(std::string(1, c), k), core::kGlyphHeight * k);
        core::DrawText(r, {0, 0}, std::string(1, c), k, surface::kBlack);
        int top = r.Height(), bottom = -1;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                if (r.GetPixel(x, y) == surface::kBlack) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        height = std::min(height, bottom - top + 1);
    }
    return height;
}

TEST(DiagramDigits, AtLeastAsTallAsTheDialogFontsDigitsAtEachScale) {
    for (const int k : {1, 2}) {
        QFont fitted = platform::DialogFont();
        fitted.setPixelSize(fitted.pixelSize() * k);
        QFont named(QString::fromUtf8(res::kDialogFontFace));
        named.setPointSize(res::kDialogPointSize * k);
        const int font = std::max(FontDigitHeight(fitted), FontDigitHeight(named));
        const int bitmap = BitmapDigitHeight(k);
        std::printf("K=%d: dialog font digits %d px (fitted %d, named %d), bitmap digits %d px\n", k, font,
                    FontDigitHeight(fitted), FontDigitHeight(named), bitmap);
        EXPECT_GT(font, 0);
        EXPECT_GE(bitmap, font) << "K=" << k;
    }
}

}  // namespace
