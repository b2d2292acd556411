/*
 * Converts dialog-template units to pixels with a rounded 64-bit multiply-divide, scaling x by
 * kBaseUnitX/4 and y by kBaseUnitY/8.
 */
#include "platform/DialogUnits.h"

#include <cstdint>

namespace platform {

int MulDiv(int number, int numerator, int denominator) {
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    // Round the magnitude half up, then put the sign back: half away from zero.
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t p = product < 0 ? -product : product;
    const std::int64_t d = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    // For MulDiv(3, 6, 4): p = 18 and d = 4, so (36 + 4) / 8 = 5, rounding 4.5 up. MulDiv(-3, 6,
    // 4) gives -5.
    const std::int64_t magnitude = (2 * p + d) / (2 * d);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

namespace {

int UnitsToPixelsX(int units) { return MulDiv(units, kBaseUnitX, 4); }
int UnitsToPixelsY(int units) { return MulDiv(units, kBaseUnitY, 8); }

}  // namespace

QRect MapDialogRect(int x, int y, int cx, int cy) {
    const int left = UnitsToPixelsX(x);
    const int top = UnitsToPixelsY(y);
    // For x = 1 and cx = 1, left = 2 and right = 3, giving a width of 1. Scaling cx alone would
    // give 2.
    const int right = UnitsToPixelsX(x + cx);
    const int bottom = UnitsToPixelsY(y + cy);
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

QSize DialogSizeInPixels(const DialogTemplate& dialog) {
    return QSize(UnitsToPixelsX(dialog.cx), UnitsToPixelsY(dialog.cy));
}

}  // namespace platform
