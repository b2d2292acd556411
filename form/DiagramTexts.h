#pragma once

#include <span>
#include <string>

#include "core/ParameterSet.h"
#include "core/RunsCsv.h"

namespace form {

// The texts of the diagram window, in the program's language. Each is a few
// lines of at most 24 full-width characters, as wide as the window's text
// boxes; where a value is missing ("—") a line says why.

// A value as the window shows it: six significant digits, no locale.
std::string DiagramReal(double value);

// What the linearisation at the origin says for `a` in `model`: the
// equilibrium, its eigenvalues and type, and the cycles the polar form
// gives.
// - The normal form: the cycle for A > 0 (its stability, then its radius
//   and period, then its multiplier, a line each) or, for A <= 0, that
//   there is none and every orbit decays to the origin.
// - The subcritical form: the same eigenvalues and type, at A = 0 a weak
//   focus that repels (r' ~ r^3); then each cycle with its stability, its
//   radius and multiplier: the outer, stable one and the inner, unstable
//   one for -1/4 < A < 0 with the fold where they meet, the outer one
//   alone for A >= 0 (the inner one has shrunk into the origin), the one
//   half-stable cycle at the fold, none below it, where every orbit
//   decays and the fold is where the pair is born.
std::string LinearisationText(double a, core::ModelKind model);

// What the last of `runs` measured next to the model's exact values, with
// their differences, by the side of the bifurcation its own A lies on:
// - A > 0: the cycle it reached (amplitude, period) against sqrt(A), 2 pi;
// - A < 0 (a stable focus, exponential decay) and A = 0 (a weak focus, slow
//   algebraic decay r0 / sqrt(1 + 2 r0^2 t)): the decay to the origin, the
//   run's radius at its end T against the exact r(T) from
//   r0 = hypot(x0, y0), and the time of one turn (theta' = 1) against
//   2 pi, never called a cycle;
// - A > 0 without a cycle measured: its radius at T as well.
// A value that could not be measured is "—" with the reason: the run was
// too short for two upward crossings, started at the equilibrium, decayed
// to 0 exactly, or diverged. No runs say so; a run without measures (not
// drawn to its end) reads as MeasuringText.
// A run of the subcritical form is compared with where its start leads
// (core::SubcriticalDestinationOf): the outer cycle (amplitude against its
// radius, period against 2 pi), the inner one when it started on it, or
// the origin (its radius at T against the subcritical form's exact r(T),
// from inside the inner cycle where there is one).
std::string MeasuredText(std::span<const core::RunRecord> runs);

// The legend's row of the run numbered `number`: its start; for the
// subcritical form also where the start leads and, once the run has
// ended, its amplitude against that cycle's radius or its radius at T
// against the exact one (a second line).
std::string LegendText(std::size_t number, const core::RunRecord& run);

// The measured block while a run is being drawn (PlotRuns::Running()): its
// values come when it ends.
std::string MeasuringText();

}  // namespace form
