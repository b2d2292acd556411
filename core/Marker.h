#pragma once

#include <array>
#include <concepts>

#include "core/PixelMath.h"
#include "core/RunLook.h"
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
//
// On a plot computed at K device pixels per pixel (RunLook::scale) the
// marker is K times as large: 5K x 5K pixels, offsets 0 to 5K - 1 from the
// position minus 2K. At K = 1 that is the 5 x 5 square above.
template <class S>
class PhaseMarker {
public:
    static constexpr int kMaxSide = 5 * kMaxRunScale;

    // A surface that saves and fills blocks itself (Raster) takes the common
    // case, a square of distinct columns and rows wholly inside it, as K x K
    // blocks of 5 x 5 whose copies unroll. The result is the same as the
    // per-pixel path.
    // clang-format off
    static constexpr bool kBlocks = requires(S& s, surface::SavedBlock<5, 5>& b) {
        { s.SaveAndFill(0, 0, surface::kRed, b) } -> std::same_as<bool>;
        s.Restore(b);
    };
    // clang-format on

    PhaseMarker() = default;
    explicit PhaseMarker(int scale)
        : m_scale(scale < 1 ? 1 : (scale > kMaxRunScale ? kMaxRunScale : scale)), m_side(5 * m_scale) {}

    // Saves the pixels under the marker at real position (px, py) and paints
    // them red.
    void Paint(S& s, double px, double py) {
        if (m_side == 5) {
            Cells<5>(px, py, 5);
        } else {
            Cells<0>(px, py, m_side);
        }
        if (TryPaintBlocks(s)) return;
        m_blocks = false;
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
        if (m_blocks) {
            RestoreBlocks(s);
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
    bool TryPaintBlocks(S& s) {
        if constexpr (kBlocks) {
            const int n = m_side;
            for (int k = 0; k < n; ++k) {
                if (!m_colValid[k] || !m_rowValid[k]) return false;
                if (m_cols[k] != m_cols[0] + k || m_rows[k] != m_rows[0] + k) return false;
            }
            const int k = m_scale;
            // The first and the last block tell whether the whole square lies
            // inside; the surface refuses a block that does not.
            if (!s.SaveAndFill(m_cols[0], m_rows[0], surface::kRed, m_block[0])) return false;
            if (k > 1 && !s.SaveAndFill(m_cols[n - 5], m_rows[n - 5], surface::kRed, m_block[k * k - 1])) {
                s.Restore(m_block[0]);
                return false;
            }
            for (int i = 0; i < k; ++i)
                for (int j = 0; j < k; ++j) {
                    const int index = i * k + j;
                    if (index == 0 || index == k * k - 1) continue;
                    s.SaveAndFill(m_cols[5 * i], m_rows[5 * j], surface::kRed, m_block[index]);
                }
            m_blocks = true;
            return true;
        } else {
            return false;
        }
    }

    void RestoreBlocks(S& s) {
        if constexpr (kBlocks) {
            for (int index = 0; index < m_scale * m_scale; ++index) s.Restore(m_block[index]);
        }
    }

    // The marker's columns and rows, trunc(position - 2K + k) for k below
    // the side n = 5K; N is n when known at compile time, 0 otherwise.
    template <int N>
    void Cells(double px, double py, int n) {
        if constexpr (N != 0) n = N;
        const double reach = 2.0 * (n / 5);
        for (int k = 0; k < n; ++k) {
            m_colValid[k] = TruncToPixel((px - reach) + k, m_cols[k]);
            m_rowValid[k] = TruncToPixel((py - reach) + k, m_rows[k]);
        }
    }

    int m_scale = 1;
    int m_side = 5;
    std::array<int, kMaxSide> m_cols{};
    std::array<int, kMaxSide> m_rows{};
    std::array<bool, kMaxSide> m_colValid{};
    std::array<bool, kMaxSide> m_rowValid{};
    // Per-pixel path: colours as GetPixel yields them, entry a * side + b.
    std::array<surface::Colour, kMaxSide * kMaxSide> m_saved{};
    // Block path: the K x K blocks of 5 x 5, block (i, j) at i * K + j.
    std::array<surface::SavedBlock<5, 5>, kMaxRunScale * kMaxRunScale> m_block{};
    bool m_blocks = false;
};

}  // namespace core
