#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The text form of reals in the form's edit fields: how a value is shown and
// which texts a save accepts. Both directions are locale-independent, so a
// decimal point is always '.', whatever locale the application runs under.
namespace platform {

// Longest text FormatReal can return: "-4.94065645841247e-324".
inline constexpr std::size_t kMaxFormattedRealLength = 22;

// Only this many leading bytes of a field's text are looked at by ParseReal.
inline constexpr std::size_t kParsedRealByteLimit = 31;

// The text a field shows for a value: 15 significant digits, fixed notation
// for decimal exponents -4..14 and exponent notation otherwise, with the
// exponent written as sign plus at least three digits ("1e-005"). Trailing
// fraction zeros are dropped. Infinities read "1.#INF"/"-1.#INF", NaNs
// "1.#QNAN"/"-1.#QNAN" by their sign bit.
std::string FormatReal(double value);

// The value a save takes from a field's text, or nullopt when the text is
// refused. Leading spaces/tabs are skipped, then one decimal number is read
// (optional sign, digits with at most one point, optional exponent introduced
// by e, E, d or D); only spaces and tabs may follow it. A number that reads as
// zero is accepted only when the text (after the skipped blanks) starts with
// the digit '0', so "-0", ".0" and underflowing texts are refused. Too large
// magnitudes read as infinity of their sign. Conversion is correctly rounded.
std::optional<double> ParseReal(std::string_view utf8Text);

}  // namespace platform
