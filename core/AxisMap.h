#pragma once

#include <optional>

#include "core/PixelMath.h"

namespace core {

// The maps between values and pixels along one axis of a plot, computed once
// per run and passed by value. Each map keeps its value-to-pixel transform
// and its inverses side by side; every formula is evaluated exactly as
// written, left to right, so a pixel and the value read back from it are
// reproducible to the last bit.
//
// Position is the real pixel position of a value; Pixel truncates it toward
// zero and is nothing when the position has no pixel (not finite, or beyond
// the int range).

// Time from 0 at the left edge to `span` at the right edge of a plot `width`
// pixels wide: column = (width t) / span. Nothing maps a column back to a
// time.
class TimeColumnMap {
public:
    TimeColumnMap() = default;
    TimeColumnMap(int width, double span) : m_width(width), m_span(span) {}

    double Position(double t) const { return (m_width * t) / m_span; }
    std::optional<int> Pixel(double t) const { return TruncToPixel(Position(t)); }

private:
    double m_width = 0.0;
    double m_span = 0.0;
};

// Values growing to the right over the columns of a plot `width` pixels
// wide that shows [lo, hi]: column = v scale + offset, where scale = width /
// (hi - lo) pixels per unit and offset = (-width lo) / (hi - lo) is the real
// column of 0.
class ColumnMap {
public:
    ColumnMap() = default;
    ColumnMap(int width, double lo, double hi) {
        const double w = width;
        m_scale = w / (hi - lo);
        m_offset = ((-w) * lo) / (hi - lo);
    }

    double Scale() const { return m_scale; }
    double Offset() const { return m_offset; }

    double Position(double v) const { return v * m_scale + m_offset; }
    std::optional<int> Pixel(double v) const { return TruncToPixel(Position(v)); }
    // The column of 0 (the zero line), truncated from the real offset.
    std::optional<int> ZeroPixel() const { return TruncToPixel(m_offset); }

    // The value at a real column: the inverse of Position.
    double ValueAt(double column) const { return (column - m_offset) / m_scale; }
    // The value at the centre of a pixel.
    double ValueAtCentre(int column) const { return ValueAt(column + 0.5); }
    // The value at a pixel's left edge, measured from the integer zero
    // column: the difference is formed in integers, converted, then divided.
    double ValueFromZeroPixel(int column, int zeroColumn) const {
        return static_cast<double>(static_cast<long long>(column) - zeroColumn) / m_scale;
    }

private:
    double m_scale = 0.0;
    double m_offset = 0.0;
};

// Values growing upwards over the rows of a plot `height` pixels high that
// shows [lo, hi] (rows grow downwards): row = offset - v scale, where scale =
// height / (hi - lo) pixels per unit and offset = (height hi) / (hi - lo) is
// the real row of 0.
class RowMap {
public:
    RowMap() = default;
    RowMap(int height, double lo, double hi) {
        const double h = height;
        m_scale = h / (hi - lo);
        m_offset = (h * hi) / (hi - lo);
    }

    double Scale() const { return m_scale; }
    double Offset() const { return m_offset; }

    double Position(double v) const { return m_offset - v * m_scale; }
    std::optional<int> Pixel(double v) const { return TruncToPixel(Position(v)); }
    // The row of 0 (the zero line), truncated from the real offset.
    std::optional<int> ZeroPixel() const { return TruncToPixel(m_offset); }

    // The value at a real row: the inverse of Position.
    double ValueAt(double row) const { return (m_offset - row) / m_scale; }
    // The value at the centre of a pixel.
    double ValueAtCentre(int row) const { return ValueAt(row + 0.5); }
    // The value at a pixel's top edge, measured from the integer zero row:
    // the difference is formed in integers, converted, negated, then divided.
    double ValueFromZeroPixel(int row, int zeroRow) const {
        return -static_cast<double>(static_cast<long long>(row) - zeroRow) / m_scale;
    }

private:
    double m_scale = 0.0;
    double m_offset = 0.0;
};

}  // namespace core
