#pragma once

#include <span>
#include <string>

#include "core/RunsCsv.h"

namespace form {

// The texts of the diagram window, in the program's language.

// A value as the window shows it: six significant digits, no locale.
std::string DiagramReal(double value);

// What the linearisation at the origin says for `a`: the equilibrium, its
// eigenvalues and type, and the cycle the polar form gives (or none).
std::string LinearisationText(double a);

// The last of `runs`' measured cycle next to the exact one.
std::string MeasuredText(std::span<const core::RunRecord> runs);

}  // namespace form
