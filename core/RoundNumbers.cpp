/*
 * Round steps and their text are built from an integer and a power of ten, and any double is
 * obtained by reading exact decimal text with std::from_chars. RoundStepAtLeast settles the decade
 * with such doubles, then walks the steps; RoundValueText strips trailing zeros and writes plain
 * or exponent form.
 */
#include "core/RoundNumbers.h"

#include <charconv>
#include <cmath>

namespace core {

namespace {

// The double of m * 10^e, read from its decimal text "me<e>".
double DecimalValue(int m, int e) {
    // An int takes at most 11 characters.
    char text[24];
    // Mantissa, 'e' and exponent fit the 24 bytes: at most 11 + 1 + 11 characters.
    char* end = std::to_chars(text, text + 11, m).ptr;
    *end = 'e';
    end = std::to_chars(end + 1, end + 12, e).ptr;
    double value = 0.0;
    const auto read = std::from_chars(text, end, value);
    // from_chars leaves value untouched when out of range, so overflow becomes infinity and
    // underflow 0.
    if (read.ec == std::errc::result_out_of_range) return e > 0 ? HUGE_VAL : 0.0;
    return value;
}

void Put(RoundText& out, char c) { out.chars[out.size++] = c; }

void Put(RoundText& out, std::string_view s) {
    for (const char c : s) Put(out, c);
}

}  // namespace

double RoundStep::Value() const { return DecimalValue(mantissa, exponent); }

RoundStep RoundStep::Next() const {
    if (mantissa == 1) return {2, exponent};
    if (mantissa == 2) return {5, exponent};
    return {1, exponent + 1};
}

std::optional<RoundStep> RoundStepAtLeast(double v) {
    if (!(v > 0.0) || !std::isfinite(v)) return std::nullopt;
    // The logarithm only gives a start; the decade is then settled so that
    // 10^e <= v < 10^(e+1) holds for the doubles themselves.
    int e = static_cast<int>(std::floor(std::log10(v)));
    while (e > -400 && DecimalValue(1, e) > v) --e;
    while (e < 400 && DecimalValue(1, e + 1) <= v) ++e;
    // Tries 1, 2 and 5 of decade e, then 10^(e+1); v = 3 gives e = 0, and 1 and 2 fall short, so 5
    // is returned.
    for (RoundStep step{1, e}; step.exponent <= e + 1; step = step.Next()) {
        const double value = step.Value();
        if (!std::isfinite(value)) return std::nullopt;
        if (value >= v) return step;
    }
    return std::nullopt;
}

RoundText RoundValueText(std::int64_t n, int exponent) {
    RoundText out;
    if (n == 0) {
        Put(out, '0');
        return out;
    }
    if (n < 0) Put(out, '-');
    // Negating as unsigned keeps INT64_MIN from overflowing.
    std::uint64_t u = n < 0 ? 0u - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    // Trailing zeros move into the exponent: 2500 with exponent -3 becomes 25 with -1, text 2.5.
    while (u % 10u == 0u) {
        u /= 10u;
        ++exponent;
    }
    char digitsText[24];
    const std::size_t length = static_cast<std::size_t>(std::to_chars(digitsText, digitsText + 24, u).ptr - digitsText);
    const std::string_view digits(digitsText, length);
    // How many digits stand before the decimal point.
    const long long whole = static_cast<long long>(length) + exponent;
    if (exponent >= 0 && whole <= kMaxPlainDigits) {
        Put(out, digits);
        for (int i = 0; i < exponent; ++i) Put(out, '0');
    } else if (exponent < 0 && -exponent <= kMaxPlainDecimals && whole <= kMaxPlainDigits) {
        if (whole > 0) {
            Put(out, digits.substr(0, static_cast<std::size_t>(whole)));
            Put(out, '.');
            Put(out, digits.substr(static_cast<std::size_t>(whole)));
        } else {
            // Below 1, -whole zeros follow the point: digits 2 with exponent -3 give whole -2,
            // text 0.002.
            Put(out, "0.");
            for (long long i = whole; i < 0; ++i) Put(out, '0');
            Put(out, digits);
        }
    } else {
        // One digit stays before the point, so the exponent is whole - 1: 25 with exponent 11
        // gives 2.5e12.
        Put(out, digits[0]);
        if (length > 1) {
            Put(out, '.');
            Put(out, digits.substr(1));
        }
        Put(out, 'e');
        char exponentText[8];
        const char* end = std::to_chars(exponentText, exponentText + sizeof exponentText, whole - 1).ptr;
        Put(out, std::string_view(exponentText, static_cast<std::size_t>(end - exponentText)));
    }
    return out;
}

std::optional<double> ReadReal(std::string_view text) {
    double value = 0.0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left after the number fails the whole read, so 1.5x is no number.
    if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace core
