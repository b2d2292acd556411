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
// then for each run, in the order given:
//
//   run                 its number, from 1
//   measured_amplitude  the amplitude of the run's measured cycle, or none
//   measured_period     the period of the run's measured cycle, or none
//   final_radius        r = hypot(x, y) of the run's last state, or none
//   exact_final_radius  the exact r of the model at that state's time (N dt)
//                       from r0 = hypot(x0, y0) with the run's A
//                       (ExactRadius), or none
//
// Each run's cycle and end are the ones kept with it (RunRecord::cycle,
// RunRecord::end): none for a run that was not measured. Reals are
// written in their shortest form that reads back to the same bits, as in the
// runs' CSV. A of `p` is never NaN.
std::string LessonReport(const ParameterSet& p, std::span<const RunRecord> runs);

}  // namespace core
