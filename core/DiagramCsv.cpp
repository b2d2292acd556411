/*
 * Builds the diagram CSV by appending rows to one string. Theory rows are sampled over
 * DiagramARange. For the subcritical model, unstable-cycle rows follow, running from the fold to
 * zero. Last comes one row per run that has a measured cycle. Reals go through PutReal in their
 * shortest round-trip form. A sample's A comes from the decimal text of a round multiple read back
 * to a double, not from repeated addition.
 */
#include "core/DiagramCsv.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/DiagramLayout.h"
#include "core/Linearisation.h"
#include "core/RoundNumbers.h"
#include "core/SubcriticalCycles.h"
#include "core/TrajectoryCsv.h"

namespace core {

namespace {

void PutReal(std::string& out, double value) {
    char text[kMaxShortestRealLength];
    // With no precision argument, to_chars writes the shortest text that reads back to the same
    // double.
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
}

// The stable cycle's radius at `a` in `model`, if there is one.
std::optional<double> StableRadius(ModelKind model, double a) {
    // The subcritical model takes its outer cycle; the normal form takes CycleOf. No cycle leaves
    // the radius cell empty.
    if (model == ModelKind::kSubcritical) {
        if (const std::optional<SubcriticalCycle> cycle = OuterCycleOf(a)) return cycle->radius;
        return std::nullopt;
    }
    if (const std::optional<LimitCycle> cycle = CycleOf(a)) return cycle->radius;
    return std::nullopt;
}

void PutTheory(std::string& out, ModelKind model, double a) {
    out.append("theory,");
    PutReal(out, a);
    out.push_back(',');
    out.append(EquilibriumTypeName(OriginType(a)));
    out.push_back(',');
    if (const std::optional<double> radius = StableRadius(model, a)) PutReal(out, *radius);
    // The two trailing empty cells are amplitude and run, giving the header's six columns.
    out.append(",,\n");
}

void PutUnstableCycle(std::string& out, double a) {
    out.append("unstable_cycle,");
    PutReal(out, a);
    // The empty cell between the two commas is equilibrium.
    out.append(",,");
    PutReal(out, InnerBranchRadius(a));
    out.append(",,\n");
}

// Calls `put` with each sample of A over `range`, in increasing A.
template <class Put>
void ForEachSample(const DiagramRange& range, Put put) {
    // The step is the smallest 1-2-5 value at least a 300th of the range; over [-1, 2] that is
    // 3/300 = 0.01. With no step, no rows are written.
    const std::optional<RoundStep> step = RoundStepAtLeast((range.hi - range.lo) / kDiagramCsvIntervals);
    if (!step) return;
    // The first multiple at or above lo, found from below so that the
    // rounding of lo / step cannot skip it.
    const double size = step->Value();
    // Starting one index below floor(lo / size) means a rounded quotient cannot skip the first
    // multiple. For lo = -1 and size 0.01, i starts at -101, which gives -1.01; that value is
    // skipped, and -1.00 is the first one kept.
    auto i = static_cast<std::int64_t>(std::floor(range.lo / size)) - 1;
    // Only written samples advance row, so the cap bounds the output even if read-back values
    // never pass hi.
    for (int row = 0; row <= kDiagramCsvIntervals + 2; ++i) {
        const std::optional<double> a = ReadReal(RoundValueText(i * step->mantissa, step->exponent).View());
        if (!a || *a > range.hi) break;
        if (*a < range.lo) continue;
        put(*a);
        ++row;
    }
}

}  // namespace

std::string DiagramCsv(const ParameterSet& p, std::span<const RunRecord> runs) {
    std::string out(kDiagramCsvHeader);
    const DiagramRange range = DiagramARange(p.m_a);
    ForEachSample(range, [&](double a) { PutTheory(out, p.m_model, a); });
    if (p.m_model == ModelKind::kSubcritical) {
        // Every diagram's range holds [-1, 2], so both ends lie in it.
        PutUnstableCycle(out, kFoldA);
        ForEachSample(range, [&](double a) {
            // The strict bounds keep the fold row and the A = 0 row from being written twice.
            if (a > kFoldA && a < 0.0) PutUnstableCycle(out, a);
        });
        PutUnstableCycle(out, 0.0);
    }
    // Numbers come from the position in all runs, so skipping cycle-less runs at the next check
    // leaves gaps instead of renumbering.
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const RunRecord& run = runs[index];
        if (!run.cycle) continue;
        out.append("run,");
        PutReal(out, run.params.m_a);
        // The two empty cells are equilibrium and cycle_radius.
        out.append(",,,");
        PutReal(out, run.cycle->amplitude);
        out.push_back(',');
        char number[24];
        char* end = std::to_chars(number, number + sizeof number, index + 1).ptr;
        out.append(number, static_cast<std::size_t>(end - number));
        out.push_back('\n');
    }
    return out;
}

}  // namespace core
