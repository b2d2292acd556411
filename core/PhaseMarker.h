#pragma once

#include <array>
#include <cassert>
#include <climits>
#include <cstdint>

#include "core/PixelMath.h"
#include "core/RunLook.h"
#include "surface/Colour.h"
#include "surface/Geometry.h"
#include "surface/SavedBlock.h"

namespace core {

// The red marker on the phase curve's current point, with the pixels it
// covers saved so that the next step can put them back.
//
// On a plot computed at K device pixels per pixel (RunLook::scale) the
// marker has the side n = 5K (5 at K = 1). Its columns are
// trunc((px - 2K) + k) for k = 0 .. n - 1, each computed in reals and
// truncated once, its rows likewise from py, and it covers every pixel whose
// column and row are both among them.
//
// The columns never decrease with k. Near the left edge two offsets can
// truncate to the same column (truncation rounds toward zero), and for a
// position within an ulp below a power of two the rounding of the sum can
// skip one column, once: the sums lie within half an ulp of the exact ones,
// so a sum jumps to the next integer only when its ulp is large enough, and
// the ulp grows with k. So the columns form at most two runs of consecutive
// pixels (likewise the rows), and the marker is painted as one block of the
// surface per pair of runs: one block almost everywhere.
class PhaseMarker {
public:
    static constexpr int kMaxSide = 5 * kMaxRunScale;
    static_assert(surface::SavedBlock::kMaxPixels >= kMaxSide * kMaxSide);

    explicit PhaseMarker(int scale = 1)
        : m_scale(scale < 1 ? 1 : (scale > kMaxRunScale ? kMaxRunScale : scale)), m_side(5 * m_scale) {}

    // Saves the pixels under the marker at the real position (px, py) and
    // paints them red. The caller restores the last marker first.
    template <class S>
    void Paint(S& s, double px, double py) {
        const CellRuns cols = RunsOf(px);
        const CellRuns rows = RunsOf(py);
        int col = 0, row = 0;
        m_same = IsRegular(cols, px, col) && IsRegular(rows, py, row)
                     ? SameCellSpans{PixelSpan::Of(col), PixelSpan::Of(row), LastCellSpan(col), LastCellSpan(row)}
                     : SameCellSpans{};
        m_blockCount = 0;
        for (int i = 0; i < cols.count; ++i) {
            for (int j = 0; j < rows.count; ++j) {
                const surface::Rect rect{cols.runs[i].first, rows.runs[j].first, EdgeAfter(cols.runs[i].last),
                                         EdgeAfter(rows.runs[j].last)};
                s.SaveAndFill(rect, surface::kRed, m_blocks[m_blockCount++]);
            }
        }
    }

    // Puts back what the last Paint covered; nothing after that.
    template <class S>
    void Restore(S& s) {
        while (m_blockCount > 0) s.Restore(m_blocks[--m_blockCount]);
    }

    // Whether a marker at (px, py) would cover the very cells that the last
    // Paint covered, so that putting it back and painting it again would
    // change no pixel. Answers yes only where that is quick to tell: the last
    // marker was regular (below) and (px, py) truncates to the same pixel and
    // has the same last column and row. Such a position lies at least 2K + 1
    // from 0, so its first cell, trunc(position - 2K), is exact; each later
    // cell is exact or one more, and once one is more all after it are (the
    // ulp of the sum only grows): the last cell being exact makes them all.
    bool CoversSameCells(double px, double py) const {
        // Each test on its own, then all of them at once: no branch.
        const bool col = m_same.col.Holds(px), row = m_same.row.Holds(py);
        const bool lastCol = m_same.lastCol.Holds(LastCellAt(px)), lastRow = m_same.lastRow.Holds(LastCellAt(py));
        return col & row & lastCol & lastRow;
    }

    // CoversSameCells as spans, set by Paint: (px, py) covers the same cells
    // exactly when col holds px, row holds py, lastCol holds LastCellAt(px)
    // and lastRow holds LastCellAt(py); every comparison is made, so the
    // answer costs no branch. All are empty when the last marker was not
    // regular. col and row are the spans of the pixel it was painted on.
    struct SameCellSpans {
        PixelSpan col = PixelSpan::Empty();
        PixelSpan row = PixelSpan::Empty();
        PixelSpan lastCol = PixelSpan::Empty();
        PixelSpan lastRow = PixelSpan::Empty();
    };
    const SameCellSpans& SameCells() const { return m_same; }

    // The real position of the marker's last cell along an axis, before
    // truncation: (position - 2K) + (n - 1), as RunsOf computes it.
    double LastCellAt(double position) const { return (position - 2.0 * m_scale) + (m_side - 1); }

private:
    static constexpr int kMaxRuns = 2;

    // Consecutive cells first .. last.
    struct CellRun {
        int first = 0;
        int last = 0;
    };
    struct CellRuns {
        std::array<CellRun, kMaxRuns> runs{};
        int count = 0;
    };

    // The right or bottom edge of a block whose last cell is `last`. No
    // surface has a pixel at INT_MAX, so that cell may be left out.
    static int EdgeAfter(int last) { return last < INT_MAX ? last + 1 : INT_MAX; }

    // Regular: the cells along the axis are exactly trunc(position) - 2K + k
    // and the first is at least 1 (the marker is clear of the left or top
    // edge, where truncation repeats cells). Yields the truncated position
    // in `pixel` when it is.
    bool IsRegular(const CellRuns& runs, double position, int& pixel) const {
        if (runs.count != 1 || !TruncToPixel(position, pixel)) return false;
        const std::int64_t first = std::int64_t{pixel} - 2 * m_scale;
        return first >= 1 && runs.runs[0].first == first && runs.runs[0].last == first + m_side - 1;
    }

    // The span of LastCellAt for a regular marker on `pixel`: its last cell
    // is pixel + 3K - 1, and none when that lies beyond the int range.
    PixelSpan LastCellSpan(int pixel) const {
        const std::int64_t last = std::int64_t{pixel} + 3 * m_scale - 1;
        return last <= INT_MAX ? PixelSpan::Of(static_cast<int>(last)) : PixelSpan::Empty();
    }

    // The runs of the marker's cells along one axis, from the real position;
    // cells without a pixel are left out.
    CellRuns RunsOf(double position) const {
        const double reach = 2.0 * m_scale;
        CellRuns r;
        for (int k = 0; k < m_side; ++k) {
            int cell = 0;
            if (!TruncToPixel((position - reach) + k, cell)) continue;
            const bool joins = r.count > 0 && std::int64_t{cell} <= std::int64_t{r.runs[r.count - 1].last} + 1;
            assert((joins || r.count < kMaxRuns) && "a marker's cells skip at most once");
            if (joins || r.count == kMaxRuns) {
                r.runs[r.count - 1].last = cell;
            } else {
                r.runs[r.count++] = {cell, cell};
            }
        }
        return r;
    }

    int m_scale = 1;
    int m_side = 5;
    std::array<surface::SavedBlock, kMaxRuns * kMaxRuns> m_blocks{};
    int m_blockCount = 0;
    // Where the next marker would cover the same cells as the last one.
    SameCellSpans m_same;
};

// The marker a run left on the phase plot, kept from one run to the next by
// whoever shows the plots. A run drawn over the picture puts back what that
// marker covered before it draws anything, so the picture shows one marker,
// on the last run's last point. Forget it when the plot is wiped.
struct LeftMarker {
    PhaseMarker marker;
    bool shown = false;
    // The phase plot's size when the marker was painted: a plot of another
    // size holds another picture, and nothing is put back into it.
    int width = 0;
    int height = 0;

    void Forget() { shown = false; }
};

}  // namespace core
