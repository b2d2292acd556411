#include "core/BifurcationDiagram.h"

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

}  // namespace core
