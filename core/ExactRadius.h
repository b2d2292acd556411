#pragma once

#include "core/ParameterSet.h"

namespace core {

// The radius at time t of the model's exact solution from radius r0: in
// polar form the model is r' = A r - r^3, theta' = 1, whose solution is
//
//   r(t) = r0 e^(A t) / sqrt(1 + r0^2 (e^(2 A t) - 1) / A)   for A != 0,
//   r(t) = r0 / sqrt(1 + 2 r0^2 t)                           for A = 0.
//
// Evaluated without the overflow of e^(A t) for A > 0 (it is rewritten with
// e^(-A t)), without the cancellation of e^(2 A t) - 1 for A t near 0
// (expm1, so A = 0 is the limit of A -> 0 and needs no case of its own),
// and without squaring r0: for A, r0 >= 0 and t >= 0, none of them NaN,
// the result is finite wherever the true value is, within a few units in
// the last place and the |A| t / 2 units that the rounding of A t costs any
// evaluation of e^(A t). r0 = 0 stays at 0; for A > 0 r(t) tends to
// sqrt(A), for A < 0 to 0 like e^(A t), for A = 0 to 0 like 1 / sqrt(2 t).
double ExactRadius(double a, double r0, double t);

// The exact radius at time t from r0 of the model `model` with A = a: the
// one above for the normal form, SubcriticalRadius for the subcritical form.
double ExactRadius(ModelKind model, double a, double r0, double t);

}  // namespace core
