#include "platform/RealTextForm.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace platform {
namespace {

constexpr int kSignificantDigits = 15;
constexpr int kMinFixedExponent = -4;
constexpr int kMinExponentDigits = 3;

// ---------------------------------------------------------------- formatting

// A finite non-negative value rounded to kSignificantDigits decimal digits:
// d0.d1...d14 * 10^exponent. `count` excludes trailing zeros but is at least 1.
struct RoundedDecimal {
    std::array<char, kSignificantDigits> digits{};
    int count = 0;
    int exponent = 0;
};

RoundedDecimal RoundToSignificantDigits(double magnitude) {
    // Scientific to_chars with kSignificantDigits - 1 fraction digits rounds
    // correctly and always has the layout "d.dddddddddddddde[+-]XX[X]".
    constexpr int kFractionStart = 2;
    constexpr int kExponentSignAt = kFractionStart + (kSignificantDigits - 1) + 1;
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kSignificantDigits - 1).ptr;

    RoundedDecimal rounded;
    rounded.digits[0] = text[0];
    std::copy(text + kFractionStart, text + kFractionStart + kSignificantDigits - 1, rounded.digits.begin() + 1);
    int exponentMagnitude = 0;
    std::from_chars(text + kExponentSignAt + 1, end, exponentMagnitude);
    rounded.exponent = text[kExponentSignAt] == '-' ? -exponentMagnitude : exponentMagnitude;
    rounded.count = kSignificantDigits;
    while (rounded.count > 1 && rounded.digits[rounded.count - 1] == '0') {
        --rounded.count;
    }
    return rounded;
}

// Text under construction in a fixed buffer; FormatReal never needs more.
class TextBuilder {
public:
    void Push(char c) {
        assert(m_size < m_text.size());
        m_text[m_size++] = c;
    }
    void Append(std::string_view text) {
        for (char c : text) Push(c);
    }
    std::string Str() const { return std::string(m_text.data(), m_size); }

private:
    std::array<char, kMaxFormattedRealLength> m_text{};
    std::size_t m_size = 0;
};

std::string_view DigitRange(const RoundedDecimal& rounded, int from, int to) {
    return std::string_view(rounded.digits.data() + from, static_cast<std::size_t>(to - from));
}

void AppendFixed(TextBuilder& out, const RoundedDecimal& rounded) {
    if (rounded.exponent >= 0) {
        // exponent < kSignificantDigits here, so all integer digits are known.
        const int integerDigits = rounded.exponent + 1;
        out.Append(DigitRange(rounded, 0, integerDigits));
        if (rounded.count > integerDigits) {
            out.Push('.');
            out.Append(DigitRange(rounded, integerDigits, rounded.count));
        }
        return;
    }
    out.Append("0.");
    for (int zeros = -rounded.exponent - 1; zeros > 0; --zeros) out.Push('0');
    out.Append(DigitRange(rounded, 0, rounded.count));
}

void AppendExponential(TextBuilder& out, const RoundedDecimal& rounded) {
    out.Push(rounded.digits[0]);
    if (rounded.count > 1) {
        out.Push('.');
        out.Append(DigitRange(rounded, 1, rounded.count));
    }
    out.Push('e');
    out.Push(rounded.exponent < 0 ? '-' : '+');
    char exponentText[8];
    const auto end = std::to_chars(exponentText, exponentText + sizeof exponentText, std::abs(rounded.exponent)).ptr;
    for (auto length = end - exponentText; length < kMinExponentDigits; ++length) out.Push('0');
    out.Append(std::string_view(exponentText, static_cast<std::size_t>(end - exponentText)));
}

// ------------------------------------------------------------------- parsing

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// White space as the C locale classifies it: space, \t, \n, \v, \f, \r.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

std::size_t SkipWhile(std::string_view text, std::size_t pos, bool (*predicate)(char)) {
    while (pos < text.size() && predicate(text[pos])) ++pos;
    return pos;
}

// The parts of the decimal number found at some position of a text.
struct ScannedNumber {
    bool negative = false;
    std::string_view mantissa;  // digits with at most one '.', at least one digit
    bool exponentNegative = false;
    std::string_view exponentDigits;  // empty when there is no exponent
    std::size_t end = 0;              // index just past the number
};

// Reads the longest prefix at `pos` that forms a number; nullopt when none does.
std::optional<ScannedNumber> ScanNumber(std::string_view text, std::size_t pos) {
    ScannedNumber number;
    pos = SkipWhile(text, pos, IsCSpace);
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t mantissaStart = pos;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; pos < text.size(); ++pos) {
        if (IsDigit(text[pos])) {
            seenDigit = true;
        } else if (text[pos] == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit) return std::nullopt;
    number.mantissa = text.substr(mantissaStart, pos - mantissaStart);
    number.end = pos;

    // The exponent belongs to the number only when a digit follows its letter
    // (and sign); otherwise the letter is left over as text.
    if (pos < text.size() && IsExponentLetter(text[pos])) {
        std::size_t p = pos + 1;
        bool exponentNegative = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
            exponentNegative = text[p] == '-';
            ++p;
        }
        const std::size_t digitsEnd = SkipWhile(text, p, IsDigit);
        if (digitsEnd > p) {
            number.exponentNegative = exponentNegative;
            number.exponentDigits = text.substr(p, digitsEnd - p);
            number.end = digitsEnd;
        }
    }
    return number;
}

// Decimal order of the leading non-zero digit: 2 for "123.4", -2 for "0.01".
int LeadingDigitOrder(std::string_view mantissa) {
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t lead = mantissa.find_first_of("123456789");
    if (lead == std::string_view::npos) return 0;
    return lead < point ? static_cast<int>(point - lead - 1) : -static_cast<int>(lead - point);
}

int SaturatedExponent(const ScannedNumber& number) {
    // Far beyond any double's range, and small enough that adding a mantissa
    // order cannot overflow an int.
    constexpr int kSaturation = 100000;
    int exponent = 0;
    for (char c : number.exponentDigits) {
        exponent = std::min(exponent * 10 + (c - '0'), kSaturation);
    }
    return number.exponentNegative ? -exponent : exponent;
}

// from_chars reports overflow and underflow alike and leaves the value alone;
// the order of magnitude tells which one it was (range is about 1e-324..1e308).
double OutOfRangeValue(const ScannedNumber& number) {
    const int order = LeadingDigitOrder(number.mantissa) + SaturatedExponent(number);
    const double magnitude = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return number.negative ? -magnitude : magnitude;
}

// Converts through a normalised copy that from_chars accepts: no leading '+',
// a '0' before a leading point, 'e' as the exponent letter. The copy is at
// most one byte longer than the scanned text.
double ConvertNumber(const ScannedNumber& number) {
    std::array<char, kParsedRealByteLimit + 1> text{};
    std::size_t size = 0;
    const auto append = [&](std::string_view part) {
        std::copy(part.begin(), part.end(), text.begin() + size);
        size += part.size();
    };
    if (number.negative) append("-");
    if (number.mantissa.front() == '.') append("0");
    append(number.mantissa);
    if (!number.exponentDigits.empty()) {
        append(number.exponentNegative ? "e-" : "e");
        append(number.exponentDigits);
    }

    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + size, value, std::chars_format::general);
    assert(result.ptr == text.data() + size);
    if (result.ec == std::errc::result_out_of_range) value = OutOfRangeValue(number);
    return value;
}

}  // namespace

std::string FormatReal(double value) {
    TextBuilder out;
    if (std::signbit(value)) out.Push('-');
    if (std::isnan(value)) {
        out.Append("1.#QNAN");
    } else if (std::isinf(value)) {
        out.Append("1.#INF");
    } else {
        const RoundedDecimal rounded = RoundToSignificantDigits(std::fabs(value));
        if (rounded.exponent >= kMinFixedExponent && rounded.exponent < kSignificantDigits) {
            AppendFixed(out, rounded);
        } else {
            AppendExponential(out, rounded);
        }
    }
    return out.Str();
}

std::optional<double> ParseReal(std::string_view utf8Text) {
    // Field text is a C string: it ends at a NUL byte, should one occur.
    std::string_view text = utf8Text.substr(0, kParsedRealByteLimit);
    text = text.substr(0, text.find('\0'));

    const std::size_t start = SkipWhile(text, 0, IsBlank);
    const char first = start < text.size() ? text[start] : '\0';

    // No number means the value 0 with nothing consumed; a text starting with
    // '0' always holds a number, so such a text is always refused.
    const auto number = ScanNumber(text, start);
    if (!number) return std::nullopt;

    const double value = ConvertNumber(*number);
    // A zero counts only when written starting with the digit 0: this refuses
    // "-0", ".5e-400" and other texts that merely read as zero.
    if (value == 0.0 && first != '0') return std::nullopt;
    if (SkipWhile(text, number->end, IsBlank) != text.size()) return std::nullopt;
    return value;
}

}  // namespace platform
