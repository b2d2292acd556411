#pragma once

namespace core {

// The radius at time t of the subcritical form's exact solution from radius
// r0: r' = A r + r^3 - r^5 has no closed form r(t), but u = r^2 obeys
// u' = 2 u g(u) with g(u) = A + u - u^2, which separates into
//
//   2 t = integral from u0 to u(t) of du / (u g(u)),
//
// an integral of partial fractions (logarithms, and an arctangent where g
// has no real roots, A < -1/4). Above u = 2 R (R the largest modulus of a
// root of g) those terms would cancel, and the integral is summed as a
// power series in 1/u instead. The time is a monotonic function of u
// between u0 and the value u tends to (u+, the outer cycle's r^2; the
// inner cycle's only when the start is on it; or 0), so u(t) is found by
// bisection over the doubles between the two and rounded to the nearer of
// the last two. No term cancels (as A -> 0, at the fold A = -1/4 and for
// t -> 0 included): r(t) is within a few units in the last place, and the
// |A| t / 2 units that the rounding of A t costs any evaluation of
// e^(A t), of the true value. A start on an equilibrium or a cycle stays
// there; for large t r(t) is the radius of the cycle it tends to, or 0.
//
// Domain: A not NaN with |A| <= 1e100 (NaN beyond), r0 >= 0 and
// 0 <= t <= 1e180. Far from the cycles the model is a simpler one to the
// last bit, solved in closed form: below r = 1e-100 it is linear (r^3 and
// r^5 are at most 1e-200 of r, worth 1e-200 t of the exponent), r0 e^(A t)
// until it reaches 1e-100; above r = 1e50 it is r' = -r^5 (A r and r^3 are
// at most 1e-100 of r^5), r^-4 = r0^-4 + 4 t until it falls to 1e50.
double SubcriticalRadius(double a, double r0, double t);

}  // namespace core
