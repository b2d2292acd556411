#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

namespace e2e {

// Exact colours as the program paints them (a 24-bit display shows them
// unchanged).
inline constexpr QRgb kBlack = 0x000000;
inline constexpr QRgb kBlue = 0x0000FF;
inline constexpr QRgb kRed = 0xFF0000;
inline constexpr QRgb kWhite = 0xFFFFFF;

// Pixels of `colour` inside `area` of a screenshot.
int CountColour(const QImage& screen, const QRect& area, QRgb colour);

// The column (relative to area.left()) and row (relative to area.top())
// that hold the most pixels of `colour`, with that count; -1 when none.
struct Line {
    int offset = -1;
    int count = 0;
};
Line DensestColumn(const QImage& screen, const QRect& area, QRgb colour);
Line DensestRow(const QImage& screen, const QRect& area, QRgb colour);

// Whether two screenshots agree inside `area`.
bool SameArea(const QImage& a, const QImage& b, const QRect& area);

// Pixels of `areaA` in `a` that differ from the area of the same size at
// `topLeftB` in `b`; a part outside either image counts as different.
int DifferentPixels(const QImage& a, const QRect& areaA, const QImage& b, QPoint topLeftB);

}  // namespace e2e
