/*
 * Counts and compares exact 24-bit colours in screenshots. Pixels are read through At, which drops
 * the alpha byte so they compare equal to the header's colour constants. DensestColumn and
 * DensestRow call CountColour on one-pixel strips.
 */
#include "ScreenPixels.h"

namespace e2e {

namespace {

QRgb At(const QImage& screen, int x, int y) { return screen.pixel(x, y) & 0xFFFFFF; }

}  // namespace

int CountColour(const QImage& screen, const QRect& area, QRgb colour) {
    // Clipping to the image keeps pixel() in range, and an area wholly outside it counts zero.
    const QRect inside = area & screen.rect();
    int n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) n += At(screen, x, y) == colour;
    return n;
}

Line DensestColumn(const QImage& screen, const QRect& area, QRgb colour) {
    Line best;
    for (int x = area.left(); x <= area.right(); ++x) {
        const int n = CountColour(screen, QRect(x, area.top(), 1, area.height()), colour);
        // Strict > keeps the first strip on ties, so counts 3, 7, 7 give offset 1. With no match
        // the offset stays -1.
        if (n > best.count) best = {x - area.left(), n};
    }
    return best;
}

Line DensestRow(const QImage& screen, const QRect& area, QRgb colour) {
    Line best;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int n = CountColour(screen, QRect(area.left(), y, area.width(), 1), colour);
        if (n > best.count) best = {y - area.top(), n};
    }
    return best;
}

bool SameArea(const QImage& a, const QImage& b, const QRect& area) {
    if (a.size() != b.size()) return false;
    const QRect inside = area & a.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

int DifferentPixels(const QImage& a, const QRect& areaA, const QImage& b, QPoint topLeftB) {
    const QPoint shift = topLeftB - areaA.topLeft();
    int n = 0;
    for (int y = areaA.top(); y <= areaA.bottom(); ++y)
        for (int x = areaA.left(); x <= areaA.right(); ++x) {
            const QPoint pb(x + shift.x(), y + shift.y());
            // Reading a pixel outside either image is skipped: it counts as one difference.
            n += !a.valid(x, y) || !b.valid(pb) || At(a, x, y) != At(b, pb.x(), pb.y());
        }
    return n;
}

}  // namespace e2e
