// Fuzzes the text form of reals against a reference built on the C library:
// strtod_l in the "C" locale for reading a field's text, snprintf("%.15g")
// for writing a value. Any disagreement, in a value's bits or in accepting or
// refusing a text, aborts, so libFuzzer keeps the input as a crash.
#include <locale.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RealTextForm.h"

namespace {

locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

void PrintEscaped(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", byte);
        }
    }
}

void PrintResult(const char* label, const std::optional<double>& value) {
    if (value) {
        std::fprintf(stderr, "  %s: %.17g (0x%016llX)\n", label, *value,
                     static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(*value)));
    } else {
        std::fprintf(stderr, "  %s: refused\n", label);
    }
}

[[noreturn]] void ParseMismatch(std::string_view text, const std::optional<double>& got,
                                const std::optional<double>& expected) {
    std::fprintf(stderr, "RealTextFormFuzz: ParseReal disagrees with the reference\n  text: \"");
    PrintEscaped(text);
    std::fprintf(stderr, "\"\n");
    PrintResult("ParseReal", got);
    PrintResult("reference", expected);
    std::abort();
}

[[noreturn]] void FormatMismatch(double value, std::string_view got, std::string_view expected) {
    std::fprintf(stderr, "RealTextFormFuzz: FormatReal(0x%016llX) is \"",
                 static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    PrintEscaped(got);
    std::fprintf(stderr, "\", expected \"");
    PrintEscaped(expected);
    std::fprintf(stderr, "\"\n");
    std::abort();
}

bool SameResult(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// What a save should make of a field's text, by way of strtod.
std::optional<double> ReferenceParse(std::string_view input) {
    // The field's text as the C string that is looked at: at most 31 bytes,
    // ending at the first NUL.
    char text[32] = {};
    std::memcpy(text, input.data(), std::min<std::size_t>(input.size(), 31));

    // d and D introduce an exponent just as e does, but strtod knows only e.
    // Outside an exponent either letter is a non-blank byte that ends the
    // number and gets the text refused, and so is e: swapping them everywhere
    // changes nothing else.
    for (char& c : text) {
        if (c == 'd' || c == 'D') c = 'e';
    }

    const char* start = text;
    while (*start == ' ' || *start == '\t') ++start;
    const char first = *start;

    char* end = nullptr;
    const double value = strtod_l(start, &end, CLocale());
    if (end == start) return std::nullopt;  // no number at all
    // Hexadecimal numbers and the infinity and NaN words are strtod's only
    // forms with letters other than e. Read as decimal they are "0" followed
    // by an 'x', or no number at all: refused either way.
    for (const char* c = start; c != end; ++c) {
        if (IsAsciiLetter(*c) && *c != 'e' && *c != 'E') return std::nullopt;
    }
    // strtod already rounds correctly, overflows to an infinity and
    // underflows to zero; a zero is a value only when written as one.
    if (value == 0.0 && first != '0') return std::nullopt;
    for (const char* c = end; *c != '\0'; ++c) {
        if (*c != ' ' && *c != '\t') return std::nullopt;
    }
    return value;
}

// "%.15g" in the C locale, whatever the process's locale.
std::string PrintG15(double value) {
    char text[64];
    const locale_t previous = uselocale(CLocale());
    std::snprintf(text, sizeof text, "%.15g", value);
    uselocale(previous);
    return text;
}

// What a field should show for a value.
std::string ReferenceFormat(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-1.#QNAN" : "1.#QNAN";
    if (std::isinf(value)) return value < 0 ? "-1.#INF" : "1.#INF";
    std::string text = PrintG15(value);
    // printf writes at least two exponent digits, the field at least three.
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        const std::size_t digits = text.size() - (e + 2);
        if (digits < 3) text.insert(e + 2, 3 - digits, '0');
    }
    return text;
}

void CheckParse(std::string_view text) {
    const std::optional<double> got = platform::ParseReal(text);
    const std::optional<double> expected = ReferenceParse(text);
    if (!SameResult(got, expected)) ParseMismatch(text, got, expected);
}

void CheckFormat(double value) {
    const std::string text = platform::FormatReal(value);
    const std::string expected = ReferenceFormat(value);
    if (text != expected) FormatMismatch(value, text, expected);
    if (text.size() > platform::kMaxFormattedRealLength) FormatMismatch(value, text, "(shorter text)");
    if (!std::isfinite(value)) return;

    // Saving a shown value yields what its 15 digits read as; only "-0" is
    // refused, since a zero must be written starting with the digit 0.
    std::optional<double> roundTrip;
    if (!(value == 0.0 && std::signbit(value))) {
        roundTrip = strtod_l(PrintG15(value).c_str(), nullptr, CLocale());
    }
    const std::optional<double> got = platform::ParseReal(text);
    if (!SameResult(got, roundTrip)) ParseMismatch(text, got, roundTrip);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckParse(text);
    // Values that parsing reaches lie on the interesting edges (rounding,
    // overflow, underflow); the first eight bytes give any bit pattern.
    if (const auto parsed = platform::ParseReal(text)) CheckFormat(*parsed);
    if (size >= sizeof(double)) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        CheckFormat(std::bit_cast<double>(bits));
    }
    return 0;
}
