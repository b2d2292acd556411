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

namespace {

// The box of a label of `text`: its glyphs K inside each edge.
long long LabelWidth(std::string_view text, int k) { return TextWidth(text, k) + 2LL * k; }
long long LabelHeight(int k) { return (kGlyphHeight + 2LL) * k; }

bool InsideArea(const surface::Rect& plot, long long left, long long top, long long width, long long height) {
    return left >= plot.left && top >= plot.top && left + width <= plot.right && top + height <= plot.bottom;
}

surface::Rect Box(long long left, long long top, long long width, long long height) {
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
            static_cast<int>(top + height)};
}

}  // namespace

std::optional<surface::Rect> PointLabelBox(const surface::Rect& plot, int column, int row, int k, ModelKind model) {
    const long long width = LabelWidth(kDiagramPointLabel, k);
    const long long height = LabelHeight(k);
    // The circle spans column - 3K to column + 5K and row - 3K to row + 5K;
    // the dots on the equilibrium reach from row - 2K to row + 3K. The box
    // keeps K clear of the circle and of those dots.
    const long long leftOf = static_cast<long long>(column) - 4LL * k - width;
    const long long rightOf = static_cast<long long>(column) + 6LL * k;
    const long long above = static_cast<long long>(row) - 4LL * k - height;
    const long long below = static_cast<long long>(row) + 6LL * k;
    const bool rightFirst = model == ModelKind::kSubcritical;
    const long long first = rightFirst ? rightOf : leftOf;
    const long long second = rightFirst ? leftOf : rightOf;
    for (const auto& [left, top] :
         {std::pair{first, above}, std::pair{first, below}, std::pair{second, above}, std::pair{second, below}}) {
        if (InsideArea(plot, left, top, width, height)) return Box(left, top, width, height);
    }
    return std::nullopt;
}

std::optional<surface::Rect> FoldLabelBox(const surface::Rect& plot, int column, std::span<const int> rows,
                                          std::optional<int> zeroRow, int k) {
    const long long width = LabelWidth(kDiagramFoldLabel, k);
    const long long height = LabelHeight(k);
    // The disc spans column - 2K to column + 4K; the box ends K before it.
    const long long left = static_cast<long long>(column) - 3LL * k - width;
    for (const int row : rows) {
        // Centred on the disc's centre row + K.
        const long long top = static_cast<long long>(row) + k - height / 2;
        if (!InsideArea(plot, left, top, width, height)) continue;
        if (zeroRow) {
            const long long clearTop = static_cast<long long>(*zeroRow) - 3LL * k;
            const long long clearBottom = static_cast<long long>(*zeroRow) + 4LL * k;
            if (top < clearBottom && top + height > clearTop) continue;
        }
        return Box(left, top, width, height);
    }
    return std::nullopt;
}

}  // namespace diagram_detail

void DrawDiagramVectors(surface::Canvas& canvas, int width, int height, const ParameterSet& p,
                        std::span<const DiagramDot> dots, int scale, std::span<const DiagramDot> trail) {
    CanvasSurface surface(canvas, width, height);
    DrawBifurcationDiagram(surface, p, dots, scale, trail);
}

}  // namespace core
