#include "core/BifurcationDiagram.h"

#include <cstdlib>

#include "core/MeasuredCycle.h"
#include "core/RunPalette.h"

namespace core {

std::vector<DiagramDot> DiagramDots(std::span<const RunRecord> runs) {
    std::vector<DiagramDot> dots;
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const RunRecord& run = runs[index];
        if (run.cycle) dots.push_back({run.params.m_a, run.cycle->amplitude, RunColour(index)});
    }
    return dots;
}

std::vector<int> DiagramDotLevels(const DiagramLayout& layout, std::span<const DiagramDot> dots) {
    struct Placed {
        int column = 0;
        int row = 0;
        bool shown = false;
        int chain = 0;  // the level before it is taken round
    };
    std::vector<Placed> placed(dots.size());
    std::vector<int> levels(dots.size(), 0);
    const long long side = static_cast<long long>(kDiagramDotSide) * layout.scale;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const std::optional<int> column = layout.Column(dots[i].a);
        const std::optional<int> row = layout.Row(dots[i].amplitude);
        if (!column || !row) continue;
        Placed& dot = placed[i];
        dot = {*column, *row, true, 0};
        for (std::size_t j = 0; j < i; ++j) {
            const Placed& earlier = placed[j];
            // Squares of one side share a pixel when their corners are less
            // than a side apart along both axes.
            if (earlier.shown && std::llabs(static_cast<long long>(earlier.column) - dot.column) < side &&
                std::llabs(static_cast<long long>(earlier.row) - dot.row) < side)
                dot.chain = std::max(dot.chain, earlier.chain + 1);
        }
        levels[i] = dot.chain == 0 ? 0 : (dot.chain - 1) % kDiagramRingLevels + 1;
    }
    return levels;
}

namespace diagram_detail {

std::optional<surface::Rect> PointLabelBox(const surface::Rect& plot, int column, int row, int k) {
    const long long width = TextWidth(kDiagramPointLabel, k) + 2LL * k;
    const long long height = (kGlyphHeight + 2LL) * k;
    // The circle spans column - 3K to column + 5K and row - 3K to row + 5K;
    // the dots on the equilibrium reach from row - 2K to row + 3K. The box
    // keeps K clear of the circle and of those dots.
    const long long leftOf = static_cast<long long>(column) - 4LL * k - width;
    const long long rightOf = static_cast<long long>(column) + 6LL * k;
    const long long above = static_cast<long long>(row) - 4LL * k - height;
    const long long below = static_cast<long long>(row) + 6LL * k;
    for (const auto& [left, top] :
         {std::pair{leftOf, above}, std::pair{leftOf, below}, std::pair{rightOf, above}, std::pair{rightOf, below}}) {
        if (left >= plot.left && top >= plot.top && left + width <= plot.right && top + height <= plot.bottom) {
            return surface::Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
                                 static_cast<int>(top + height)};
        }
    }
    return std::nullopt;
}

}  // namespace diagram_detail

}  // namespace core
