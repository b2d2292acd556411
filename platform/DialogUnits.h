#pragma once

#include <QRect>
#include <QSize>

#include "platform/ResourceTypes.h"

namespace platform {

// Dialog units are fractions of the base unit of the templates' font: a
// horizontal unit is a quarter of the base width, a vertical unit an eighth
// of the base height. The templates were laid out for a 9-point gothic at
// 96 DPI, whose base unit is 6 x 12 pixels, so one unit is 1.5 x 1.5 px.
inline constexpr int kBaseUnitX = 6;
inline constexpr int kBaseUnitY = 12;

// number * numerator / denominator, computed in 64 bits and rounded half
// away from zero. The denominator must not be zero.
int MulDiv(int number, int numerator, int denominator);

// A rectangle in dialog units as a rectangle in pixels. Each edge is mapped
// on its own (right = x + cx, bottom = y + cy), so neighbouring controls
// that share an edge in units also share it in pixels.
QRect MapDialogRect(int x, int y, int cx, int cy);

// The size in pixels of a template's client area.
QSize DialogSizeInPixels(const DialogTemplate& dialog);

}  // namespace platform
