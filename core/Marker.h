#pragma once

#include <array>
#include <cstdint>

#include "core/PixelMath.h"
#include "core/RunLook.h"
#include "surface/Colour.h"

namespace core {

// The red 5 x 5 marker on the phase curve's current point, with the pixels it
// covers saved so the next step can put them back.
//
// Offset a (column) and b (row) run from 0 to 4; each marker pixel is
// trunc(position - 2 + offset), computed in reals and truncated once, so near
// the left and top edges two offsets can land on the same pixel. Restoring in
// reverse order of saving puts back the colour that was there first, so no
// red pixel stays behind at such an edge.
//
// On a plot computed at K device pixels per pixel (RunLook::scale) the
// marker is K times as large: 5K x 5K pixels, offsets 0 to 5K - 1 from the
// position minus 2K. At K = 1 that is the 5 x 5 square above.
template <class S>
class PhaseMarker {
public:
    static constexpr int kMaxSide = 5 * kMaxRunScale;

    PhaseMarker() = default;
    explicit PhaseMarker(int scale) : m_side(5 * (scale < 1 ? 1 : (scale > kMaxRunScale ? kMaxRunScale : scale))) {}

    // Saves the pixels under the marker at real position (px, py) and paints
    // them red.
    void Paint(S& s, double px, double py) {
        if (m_side == 5) {
            Cells<5>(px, py, 5);
        } else {
            Cells<0>(px, py, m_side);
        }
        if (TryPaintBlock(s)) return;
        m_block = false;
        for (int a = 0; a < m_side; ++a) {
            for (int b = 0; b < m_side; ++b) {
                if (!m_colValid[a] || !m_rowValid[b]) continue;
                m_saved[a * m_side + b] = s.GetPixel(m_cols[a], m_rows[b]);
                s.SetPixel(m_cols[a], m_rows[b], surface::kRed);
            }
        }
    }

    // Puts back what the last Paint covered.
    void Restore(S& s) {
        if (m_block) {
            RestoreBlock(s);
            return;
        }
        for (int a = m_side - 1; a >= 0; --a) {
            for (int b = m_side - 1; b >= 0; --b) {
                if (!m_colValid[a] || !m_rowValid[b]) continue;
                s.SetPixel(m_cols[a], m_rows[b], m_saved[a * m_side + b]);
            }
        }
    }

private:
    // A surface that exposes its pixel rows (Raster) takes the common case,
    // a square of distinct columns and rows wholly inside it, as one row
    // copy per row. The result is the same as the per-pixel path.
    bool TryPaintBlock(S& s) {
        if constexpr (requires { s.Pixels(); s.Width(); s.Height(); }) {
            const int n = m_side;
            for (int k = 0; k < n; ++k) {
                if (!m_colValid[k] || !m_rowValid[k]) return false;
                if (m_cols[k] != m_cols[0] + k || m_rows[k] != m_rows[0] + k) return false;
            }
            if (m_cols[0] < 0 || m_rows[0] < 0 || m_cols[n - 1] >= s.Width() || m_rows[n - 1] >= s.Height()) {
                return false;
            }
            m_block = true;
            std::uint32_t* row = s.Pixels().data() + static_cast<std::ptrdiff_t>(m_rows[0]) * s.Width() + m_cols[0];
            // The unscaled marker, the one of every step at K = 1, with its
            // side known to the compiler.
            if (n == 5) {
                PaintRows<5>(row, s.Width(), 5);
            } else {
                PaintRows<0>(row, s.Width(), n);
            }
            return true;
        } else {
            return false;
        }
    }

    void RestoreBlock(S& s) {
        if constexpr (requires { s.Pixels(); s.Width(); }) {
            std::uint32_t* row = s.Pixels().data() + static_cast<std::ptrdiff_t>(m_rows[0]) * s.Width() + m_cols[0];
            if (m_side == 5) {
                RestoreRows<5>(row, s.Width(), 5);
            } else {
                RestoreRows<0>(row, s.Width(), m_side);
            }
        }
    }

    // The marker's columns and rows, trunc(position - 2K + k) for k below
    // the side n = 5K; N as below.
    template <int N>
    void Cells(double px, double py, int n) {
        if constexpr (N != 0) n = N;
        const double reach = 2.0 * (n / 5);
        for (int k = 0; k < n; ++k) {
            m_colValid[k] = TruncToPixel((px - reach) + k, m_cols[k]);
            m_rowValid[k] = TruncToPixel((py - reach) + k, m_rows[k]);
        }
    }

    // Block copies of an n x n square; N is n when known at compile time,
    // 0 otherwise.
    template <int N>
    void PaintRows(std::uint32_t* row, int stride, int n) {
        if constexpr (N != 0) n = N;
        constexpr std::uint32_t red = surface::ToStored(surface::kRed);
        for (int b = 0; b < n; ++b, row += stride) {
            for (int a = 0; a < n; ++a) {
                m_saved[a * n + b] = row[a];
                row[a] = red;
            }
        }
    }
    template <int N>
    void RestoreRows(std::uint32_t* row, int stride, int n) {
        if constexpr (N != 0) n = N;
        for (int b = 0; b < n; ++b, row += stride) {
            for (int a = 0; a < n; ++a) row[a] = m_saved[a * n + b];
        }
    }

    int m_side = 5;
    std::array<int, kMaxSide> m_cols{};
    std::array<int, kMaxSide> m_rows{};
    std::array<bool, kMaxSide> m_colValid{};
    std::array<bool, kMaxSide> m_rowValid{};
    // Per-pixel path: colours as GetPixel yields them (0x00BBGGRR); block
    // path: the raster's stored values. Entry a * side + b.
    std::array<std::uint32_t, kMaxSide * kMaxSide> m_saved{};
    bool m_block = false;
};

}  // namespace core
