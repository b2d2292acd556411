#include "platform/RealTextForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::FormatReal;
using platform::ParseReal;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Same double, bit for bit (tells 0 from -0).
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Doubles worth checking by hand beside random ones.
std::vector<double> EdgeValues() {
    const double max = std::numeric_limits<double>::max();
    const double minNormal = std::numeric_limits<double>::min();
    const double minSubnormal = std::numeric_limits<double>::denorm_min();
    return {0.0,
            1.0,
            -1.0,
            0.1,
            1.0 / 3,
            0.12345678901234567,
            1e-4,
            1e-5,
            1e15,
            1e300,
            std::nextafter(1e-4, 0.0),
            std::nextafter(1e15, 0.0),
            std::nextafter(1e15, kInf),
            999999999999999.0,
            max,
            -max,
            std::nextafter(max, 0.0),
            minNormal,
            std::nextafter(minNormal, 0.0),
            minSubnormal,
            -minSubnormal,
            2 * minSubnormal,
            std::numeric_limits<double>::epsilon(),
            9007199254740993.0};
}

// Every finite bit pattern is equally likely, so most have extreme exponents;
// every other value is therefore drawn with a binary exponent near 1 to
// exercise fixed notation as much as exponent notation.
std::vector<double> RandomFiniteValues(int count) {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> binaryExponent(-25, 55);
    std::vector<double> values;
    while (static_cast<int>(values.size()) < count) {
        const std::uint64_t bits = random();
        double value = std::bit_cast<double>(bits);
        if (!std::isfinite(value) || value == 0.0) continue;  // -0 shows as a refused "-0"
        if (values.size() % 2 == 1) {
            int unusedExponent = 0;
            value = std::ldexp(std::frexp(value, &unusedExponent), binaryExponent(random));
        }
        values.push_back(value);
    }
    return values;
}

// glibc's "%.15g" (the test process keeps the "C" locale) rewritten with the
// classic exponent of sign and at least three digits.
std::string ClassicPrintf(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    std::string result = text;
    const auto e = result.find('e');
    if (e == std::string::npos) return result;
    std::string digits = result.substr(e + 2);
    while (digits.size() < 3) digits.insert(0, "0");
    return result.substr(0, e + 2) + digits;
}

// What a value becomes once written with 15 significant digits and read back.
double FifteenDigitValue(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14).ptr;
    double result = 0.0;
    if (std::from_chars(text, end, result).ec == std::errc::result_out_of_range) {
        // Only rounding up past the largest double can leave the range.
        result = std::copysign(kInf, value);
    }
    return result;
}

// ------------------------------------------------------------- FormatReal

TEST(FormatRealTest, WritesClassicTextForTypicalAndEdgeValues) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1, "1"},
        {0.1, "0.1"},
        {-2, "-2"},
        {30, "30"},
        {0, "0"},
        {-0.0, "-0"},
        {123.456, "123.456"},
        {-0.0001, "-0.0001"},
        {0.00001, "1e-005"},
        {1.5e-5, "1.5e-005"},
        {2.5e-7, "2.5e-007"},
        {1.0 / 3, "0.333333333333333"},
        {-2.0 / 3, "-0.666666666666667"},
        {0.12345678901234567, "0.123456789012346"},
        {123456789012345.6, "123456789012346"},
        {999999999999999, "999999999999999"},
        {1e14, "100000000000000"},
        {1e15, "1e+015"},
        // Rounding to 15 digits moves the exponent, and with it the notation.
        {std::nextafter(1e15, 0.0), "1e+015"},
        {std::nextafter(1e-4, 0.0), "0.0001"},
        {1e100, "1e+100"},
        {1e300, "1e+300"},
        {1234567890123456789012345678901.0, "1.23456789012346e+030"},
        {std::numeric_limits<double>::max(), "1.79769313486232e+308"},
        {5e-324, "4.94065645841247e-324"},
        {-5e-324, "-4.94065645841247e-324"},
        {kInf, "1.#INF"},
        {-kInf, "-1.#INF"},
        {kNaN, "1.#QNAN"},
        {-kNaN, "-1.#QNAN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatReal(c.value), c.text) << "value " << c.value;
    }
}

TEST(FormatRealTest, MatchesClassicPrintfOnRandomValues) {
    std::vector<double> values = RandomFiniteValues(20000);
    const std::vector<double> edges = EdgeValues();
    values.insert(values.end(), edges.begin(), edges.end());
    for (double value : values) {
        const std::string text = FormatReal(value);
        ASSERT_EQ(text, ClassicPrintf(value)) << "bits " << std::bit_cast<std::uint64_t>(value);
        ASSERT_LE(text.size(), platform::kMaxFormattedRealLength);
    }
}

TEST(FormatRealTest, WritesEveryWholeNumberBelowTenToTheFifteenInFull) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> whole(0, 999999999999999);
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t n = whole(random);
        ASSERT_EQ(FormatReal(static_cast<double>(n)), std::to_string(n));
        ASSERT_EQ(FormatReal(static_cast<double>(-n - 1)), std::to_string(-n - 1));
    }
}

// -------------------------------------------------------------- ParseReal

TEST(ParseRealTest, AcceptsOrRefusesLikeTheSaveDoes) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const std::optional<double> refused;
    const Case cases[] = {
        {"  1.5\t", 1.5},
        {"1.", 1.0},
        {"+1", 1.0},
        {"1.0", 1.0},
        {"01", 1.0},
        {"1e0", 1.0},
        {"1d0", 1.0},
        {"1E+000", 1.0},
        {"1D-0", 1.0},
        {".5", 0.5},
        {"-2.5e-3", -0.0025},
        {"0", 0.0},
        {"0.0", 0.0},
        {"000", 0.0},
        {"0e5", 0.0},
        {"\t 0 ", 0.0},
        {"00.000e-99999", 0.0},
        // Blanks are skipped first; a newline is skipped only by the number reader.
        {"\n1", 1.0},
        {"\f-3", -3.0},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e99999999999999999999", kInf},
        // Correct rounding: a tie goes to even, anything beyond it rounds up.
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740993.0000000000001", 9007199254740994.0},
        {"1.7976931348623158e308", std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", kInf},
        {"4.94065645841247e-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        // Zero only counts when the text starts with the digit 0.
        {"-0", refused},
        {"+0", refused},
        {".0", refused},
        {"-0.0", refused},
        {"\n0", refused},
        {"1e-400", refused},
        {"2.4703282292062327e-324", refused},
        // No number, or something other than blanks after it.
        {"", refused},
        {"   ", refused},
        {"-", refused},
        {"+", refused},
        {".", refused},
        {"e1", refused},
        {"- 1", refused},
        {"1e", refused},
        {"1e+", refused},
        {"1d", refused},
        {"1e 5", refused},
        {"1,5", refused},
        {"1.5.2", refused},
        {"0x10", refused},
        {"inf", refused},
        {"INFINITY", refused},
        {"nan", refused},
        {"1.#INF", refused},
        {"\xEF\xBC\x91", refused},  // full-width digit one
        {"1 2", refused},
        {"1\n", refused},
    };
    for (const Case& c : cases) {
        const std::optional<double> parsed = ParseReal(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << "text \"" << c.text << '"';
        if (parsed) {
            EXPECT_TRUE(SameBits(*parsed, *c.expected)) << "text \"" << c.text << "\" gave " << *parsed;
        }
    }
}

TEST(ParseRealTest, LooksOnlyAtTheFirst31Bytes) {
    const std::string digits = "1234567890";
    const auto parsed40 = ParseReal(digits + digits + digits + digits);
    ASSERT_TRUE(parsed40.has_value());
    EXPECT_EQ(*parsed40, 1234567890123456789012345678901.0);

    const auto trailingXBeyondLimit = ParseReal("1" + std::string(30, ' ') + "x");
    ASSERT_TRUE(trailingXBeyondLimit.has_value());
    EXPECT_EQ(*trailingXBeyondLimit, 1.0);
    EXPECT_FALSE(ParseReal("1" + std::string(29, ' ') + "x").has_value());

    // A three-byte character refuses the text when it starts within the limit,
    // whole or cut; only one starting beyond the limit goes unseen.
    const std::string fullWidthOne = "\xEF\xBC\x91";
    for (int blanks : {27, 28, 29}) {
        EXPECT_FALSE(ParseReal("1" + std::string(blanks, ' ') + fullWidthOne).has_value()) << blanks << " blanks";
    }
    EXPECT_TRUE(ParseReal("1" + std::string(30, ' ') + fullWidthOne).has_value());
}

TEST(ParseRealTest, TextEndsAtANulByte) {
    const auto parsed = ParseReal(std::string("1\0x", 3));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, 1.0);
    EXPECT_FALSE(ParseReal(std::string("\0"
                                       "1",
                                       2))
                     .has_value());
}

// The save's rule written with the C library's reader, usable as a reference
// here because the test process keeps the "C" locale; valid for texts without
// the letters of hexadecimal, infinity and kNaN forms and without d/D.
std::optional<double> ReferenceParse(std::string text) {
    text.resize(std::min<std::size_t>(text.size(), platform::kParsedRealByteLimit));
    const std::size_t start = std::min(text.find_first_not_of(" \t"), text.size());
    const char first = start < text.size() ? text[start] : '\0';
    char* end = nullptr;
    const double value = std::strtod(text.c_str() + start, &end);
    if (value == 0.0 && first != '0') return std::nullopt;
    const std::size_t rest = text.find_first_not_of(" \t", static_cast<std::size_t>(end - text.c_str()));
    if (rest != std::string::npos) return std::nullopt;
    return value;
}

TEST(ParseRealTest, AgreesWithTheCLibraryReaderOnRandomTexts) {
    static constexpr char Alphabet[] = "0123456789012345678900000.+-eE \t\n";
    std::mt19937 random(31);
    std::uniform_int_distribution<std::size_t> length(0, 36);
    std::uniform_int_distribution<std::size_t> letter(0, sizeof Alphabet - 2);
    for (int i = 0; i < 100000; ++i) {
        std::string text(length(random), ' ');
        for (char& c : text) c = Alphabet[letter(random)];
        const std::optional<double> expected = ReferenceParse(text);
        const std::optional<double> parsed = ParseReal(text);
        ASSERT_EQ(parsed.has_value(), expected.has_value()) << '"' << text << '"';
        if (parsed) {
            ASSERT_TRUE(SameBits(*parsed, *expected)) << '"' << text << '"';
        }
    }
}

// ------------------------------------------------------------- round trip

TEST(RealTextFormRoundTripTest, ReadsBackTheFifteenDigitValue) {
    std::vector<double> values = RandomFiniteValues(20000);
    const std::vector<double> edges = EdgeValues();
    values.insert(values.end(), edges.begin(), edges.end());
    for (double value : values) {
        const std::string text = FormatReal(value);
        const std::optional<double> parsed = ParseReal(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        ASSERT_TRUE(SameBits(*parsed, FifteenDigitValue(value))) << text;
    }
}

TEST(RealTextFormRoundTripTest, KnownLossesAndInfinity) {
    // 15 digits do not hold every double.
    const auto rounded = ParseReal(FormatReal(0.12345678901234567));
    ASSERT_TRUE(rounded.has_value());
    EXPECT_NE(*rounded, 0.12345678901234567);
    EXPECT_EQ(*rounded, 0.123456789012346);

    // The largest double rounds up past the range and comes back infinite.
    EXPECT_EQ(ParseReal(FormatReal(std::numeric_limits<double>::max())), kInf);

    // Minus zero shows as "-0", which a save refuses.
    EXPECT_FALSE(ParseReal(FormatReal(-0.0)).has_value());

    const auto infinite = ParseReal("1e400");
    ASSERT_TRUE(infinite.has_value());
    EXPECT_EQ(FormatReal(*infinite), "1.#INF");
    EXPECT_FALSE(ParseReal(FormatReal(*infinite)).has_value());
}

}  // namespace
