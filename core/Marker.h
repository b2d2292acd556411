#pragma once

#include <array>
#include <concepts>

#include "core/PixelMath.h"
#include "surface/Colour.h"
#include "surface/Raster.h"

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

    // A surface that saves and fills blocks itself (Raster) takes the common
    // case, a square of five distinct columns and rows wholly inside it, in
    // one call. The result is the same as the per-pixel path.
    static constexpr bool kBlocks = requires(S& s, surface::SavedBlock<5, 5>& b) {
        { s.SaveAndFill(0, 0, surface::kRed, b) } -> std::same_as<bool>;
        s.Restore(b);
    };

private:
    bool TryPaintBlock(S& s) {
        if constexpr (kBlocks) {
            for (int k = 0; k < 5; ++k) {
                if (!m_colValid[k] || !m_rowValid[k]) return false;
                if (m_cols[k] != m_cols[0] + k || m_rows[k] != m_rows[0] + k) return false;
            }
            m_block = s.SaveAndFill(m_cols[0], m_rows[0], surface::kRed, m_savedBlock);
            return m_block;
        } else {
            return false;
        }
    }

    void RestoreBlock(S& s) {
        if constexpr (kBlocks) s.Restore(m_savedBlock);
    }

    std::array<int, 5> m_cols{};
    std::array<int, 5> m_rows{};
    std::array<bool, 5> m_colValid{};
    std::array<bool, 5> m_rowValid{};
    // Per-pixel path: colours as GetPixel yields them.
    std::array<surface::Colour, 25> m_saved{};
    surface::SavedBlock<5, 5> m_savedBlock;
    bool m_block = false;
};

}  // namespace core
