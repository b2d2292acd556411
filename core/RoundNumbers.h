#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// Round numbers for scales and ranges: the 1-2-5 sequence (..., 0.1, 0.2,
// 0.5, 1, 2, 5, 10, ...) and the exact decimal text of its multiples. A
// round value is held as an integer and a power of ten, never as a sum of
// doubles, so its text is exact and its double is the one that text reads
// back to.

// mantissa * 10^exponent, mantissa 1, 2 or 5.
struct RoundStep {
    int mantissa = 1;
    int exponent = 0;

    // The double nearest to the exact value (infinite or 0 beyond the
    // doubles' range).
    double Value() const;
    // The next larger step: 1 -> 2 -> 5 -> 10.
    RoundStep Next() const;
    friend bool operator==(const RoundStep&, const RoundStep&) = default;
};

// The smallest step whose Value() is at least `v`, for a finite v > 0; none
// when no double step reaches v (v above 5e307) or v is not finite and
// positive. Decided by comparing doubles read from exact decimal text, so
// the answer does not depend on the C library's logarithm.
std::optional<RoundStep> RoundStepAtLeast(double v);

// The text of n * 10^exponent, exact and short: "0", "-1.5", "250",
// "0.002"; written as "2.5e-9" or "1e12" when the plain form would need
// more than kMaxPlainDecimals decimals or kMaxPlainDigits digits before the
// point.
inline constexpr int kMaxPlainDecimals = 6;
inline constexpr int kMaxPlainDigits = 7;

struct RoundText {
    std::array<char, 32> chars{};
    std::size_t size = 0;

    std::string_view View() const { return {chars.data(), size}; }
};

RoundText RoundValueText(std::int64_t n, int exponent);

// The double that `text` reads back to (std::from_chars, so not the
// locale's); none when it is not a number or lies beyond the doubles.
std::optional<double> ReadReal(std::string_view text);

}  // namespace core
