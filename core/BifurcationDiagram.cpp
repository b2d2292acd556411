#include "core/BifurcationDiagram.h"

#include "core/MeasuredCycle.h"
#include "core/RunPalette.h"

namespace core {

std::vector<DiagramDot> DiagramDots(std::span<const RunRecord> runs) {
    std::vector<DiagramDot> dots;
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const RunRecord& run = runs[index];
        if (const std::optional<MeasuredCycle> cycle = MeasureCycle(run.params, run.speed)) {
            dots.push_back({run.params.m_a, cycle->amplitude, RunColour(index)});
        }
    }
    return dots;
}

}  // namespace core
