#pragma once

#include <span>
#include <string>

#include "core/ParameterSet.h"
#include "core/RunsCsv.h"

namespace core {

// What the lesson shows about a parameter set and the runs drawn with it, as
// lines "key=value", in this order:
//
//   a                   A of `p`
//   eigenvalue_re       real part of the origin's eigenvalues (A)
//   eigenvalue_im       their positive imaginary part (1)
//   equilibrium         stable-focus, weak-focus or unstable-focus
//   cycle_radius        sqrt(A), or none for A <= 0
//   cycle_period        2 pi, or none for A <= 0
//   cycle_multiplier    exp(-4 pi A), or none for A <= 0
//
// For the subcritical form (m_model) the line model=subcritical comes
// first, the equilibrium's lines are the same (its linear part is), and
// the cycles are those of SubcriticalCycles.h:
//
//   model                      subcritical
//   a, eigenvalue_re, eigenvalue_im, equilibrium   as above
//   cycle_radius               the outer, stable cycle's radius
//                              (1 + sqrt(1 + 4 A)) / 2 under the root, or
//                              none for A < -1/4
//   cycle_period               2 pi, or none for A < -1/4
//   cycle_multiplier           exp(2 pi f'(r)) with f'(r) = A + 3 r^2 - 5 r^4,
//                              or none for A < -1/4
//   unstable_cycle_radius      the inner, unstable cycle's radius
//                              (1 - sqrt(1 + 4 A)) / 2 under the root, or
//                              none outside -1/4 < A < 0
//   unstable_cycle_multiplier  its multiplier, or none likewise
//   fold_a                     -0.25, the A of the fold of cycles
//
// then for each run, in the order given:
//
//   run                 its number, from 1
//   measured_amplitude  the amplitude of the run's measured cycle, or none
//   measured_period     the period of the run's measured cycle, or none
//   final_radius        r = hypot(x, y) of the run's last state, or none
//   exact_final_radius  the exact r of the run's model at that state's time
//                       (N dt) from r0 = hypot(x0, y0) with the run's A
//                       (ExactRadius), or none
//
// Each run's cycle and end are the ones kept with it (RunRecord::cycle,
// RunRecord::end): none for a run that was not measured. Reals are
// written in their shortest form that reads back to the same bits, as in the
// runs' CSV. A of `p` is never NaN.
std::string LessonReport(const ParameterSet& p, std::span<const RunRecord> runs);

}  // namespace core
