#pragma once

#include <array>
#include <cstdint>

#include "core/PixelMath.h"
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
template <class S>
class PhaseMarker {
public:
    // Saves the pixels under the marker at real position (px, py) and paints
    // them red.
    void Paint(S& s, double px, double py) {
        for (int k = 0; k < 5; ++k) {
            m_colValid[k] = TruncToPixel((px - 2.0) + k, m_cols[k]);
            m_rowValid[k] = TruncToPixel((py - 2.0) + k, m_rows[k]);
        }
        if (TryPaintBlock(s)) return;
        m_block = false;
        for (int a = 0; a < 5; ++a) {
            for (int b = 0; b < 5; ++b) {
                if (!m_colValid[a] || !m_rowValid[b]) continue;
                m_saved[a * 5 + b] = s.GetPixel(m_cols[a], m_rows[b]);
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
        for (int a = 4; a >= 0; --a) {
            for (int b = 4; b >= 0; --b) {
                if (!m_colValid[a] || !m_rowValid[b]) continue;
                s.SetPixel(m_cols[a], m_rows[b], m_saved[a * 5 + b]);
            }
        }
    }

private:
    // A surface that exposes its pixel rows (Raster) takes the common case,
    // a square of five distinct columns and rows wholly inside it, as five
    // row copies. The result is the same as the per-pixel path.
    bool TryPaintBlock(S& s) {
        if constexpr (requires { s.Pixels(); s.Width(); s.Height(); }) {
            for (int k = 0; k < 5; ++k) {
                if (!m_colValid[k] || !m_rowValid[k]) return false;
                if (m_cols[k] != m_cols[0] + k || m_rows[k] != m_rows[0] + k) return false;
            }
            if (m_cols[0] < 0 || m_rows[0] < 0 || m_cols[4] >= s.Width() || m_rows[4] >= s.Height()) {
                return false;
            }
            m_block = true;
            std::uint32_t* row = s.Pixels().data() + static_cast<std::ptrdiff_t>(m_rows[0]) * s.Width() + m_cols[0];
            constexpr std::uint32_t red = surface::ToStored(surface::kRed);
            for (int b = 0; b < 5; ++b, row += s.Width()) {
                for (int a = 0; a < 5; ++a) {
                    m_saved[a * 5 + b] = row[a];
                    row[a] = red;
                }
            }
            return true;
        } else {
            return false;
        }
    }

    void RestoreBlock(S& s) {
        if constexpr (requires { s.Pixels(); s.Width(); }) {
            std::uint32_t* row = s.Pixels().data() + static_cast<std::ptrdiff_t>(m_rows[0]) * s.Width() + m_cols[0];
            for (int b = 0; b < 5; ++b, row += s.Width()) {
                for (int a = 0; a < 5; ++a) row[a] = m_saved[a * 5 + b];
            }
        }
    }

    std::array<int, 5> m_cols{};
    std::array<int, 5> m_rows{};
    std::array<bool, 5> m_colValid{};
    std::array<bool, 5> m_rowValid{};
    // Per-pixel path: colours as GetPixel yields them (0x00BBGGRR); block
    // path: the raster's stored values.
    std::array<std::uint32_t, 25> m_saved{};
    bool m_block = false;
};

}  // namespace core
