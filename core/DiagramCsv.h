#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/ParameterSet.h"
#include "core/RunRecord.h"

namespace core {

// The bifurcation diagram's data as comma-separated text, for a
// spreadsheet: the header kDiagramCsvHeader, then
//   - the theory, one row per sample of A over the diagram's A range
//     (DiagramARange of `p`'s A), in increasing A: the multiples of the
//     smallest step of the 1-2-5 sequence that splits the range into at most
//     kDiagramCsvIntervals (0.01 over the default range), kind "theory",
//     the origin's type (stable-focus, weak-focus, unstable-focus; its
//     eigenvalues are A +- i in both models) and the stable cycle's radius
//     in `p`'s model: for the normal form sqrt(A), empty for A <= 0; for
//     the subcritical form the outer cycle's, empty for A < -1/4;
//   - subcritical form only: the unstable inner cycle as rows of kind
//     "unstable_cycle" with A and its radius in cycle_radius, in increasing
//     A: first the fold (A = -0.25, radius sqrt(1/2), where it meets the
//     outer cycle), then each sample of A strictly between -1/4 and 0, last
//     A = 0 with radius 0 (where it has shrunk onto the origin); so the
//     rows drawn as one line join the outer cycle's and x = 0 as the
//     diagram's dashed branches do;
//   - one row per run with a measured cycle, in the runs' order, kind
//     "run": the run's A, the amplitude of its measured cycle and its
//     number among the runs (from 1, as the runs' CSV numbers them).
// Cells that do not apply to a row's kind are empty. Reals are written in
// their shortest form that reads back to the same bits, as in the runs'
// CSV; a sample's A is the double its round decimal reads back to.
inline constexpr std::string_view kDiagramCsvHeader = "kind,a,equilibrium,cycle_radius,amplitude,run\n";
inline constexpr int kDiagramCsvIntervals = 300;

std::string DiagramCsv(const ParameterSet& p, std::span<const RunRecord> runs);

}  // namespace core
