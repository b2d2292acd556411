#pragma once

#include <cstddef>

namespace core {

// The longest text WriteShortestReal writes: "-2.2250738585072014e-308".
inline constexpr std::size_t kMaxShortestRealLength = 24;
// The room it needs at `out`: it copies its digits in blocks of fixed
// length, which may reach past the end of the text.
inline constexpr std::size_t kShortestRealRoom = 40;

// Writes exactly the text std::to_chars(out, out + 24, value) writes for a
// double without a precision: the shortest digits that read back to the same
// bits, in fixed or scientific form, whichever is shorter (fixed on a tie).
// Magnitudes from about 1e-21 to 1e53 with a fraction take a faster route
// (the Schubfach method: three 128-bit products per value); every other value
// goes to std::to_chars itself. Locale-independent. `out` needs
// kShortestRealRoom bytes. Yields the end of the text.
char* WriteShortestReal(char* out, double value);

}  // namespace core
