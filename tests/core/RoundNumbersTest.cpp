// Round numbers: the 1-2-5 step at least a value, and the exact decimal
// text of a multiple of a step, which reads back to the nearest double.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/RoundNumbers.h"

namespace core {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Each case gives a value and either the least 1-2-5 step at or above it, or nullopt where no such
// step exists. Nullopt cases are zero, negatives, infinity, NaN, and 1.5e308, whose step 2e308
// exceeds the largest double. 1.0000001 shows that any excess over a step moves up to the next
// one.
TEST(RoundNumbers, StepAtLeastAValue) {
    struct Case {
        double v;
        std::optional<RoundStep> step;
    };
    const Case cases[] = {
        {1.0, RoundStep{1, 0}},       {1.0000001, RoundStep{2, 0}}, {2.0, RoundStep{2, 0}},
        {2.01, RoundStep{5, 0}},      {5.0, RoundStep{5, 0}},       {5.0000001, RoundStep{1, 1}},
        {9.99, RoundStep{1, 1}},      {0.01, RoundStep{1, -2}},     {0.3 / 30, RoundStep{1, -2}},
        {0.011, RoundStep{2, -2}},    {0.003, RoundStep{5, -3}},    {0.1 + 0.2, RoundStep{5, -1}},
        {123456.0, RoundStep{2, 5}},  {1e300, RoundStep{1, 300}},   {3e300, RoundStep{5, 300}},
        {1e308, RoundStep{1, 308}},   {1.5e308, std::nullopt},      {1e-300, RoundStep{1, -300}},
        {0.0, std::nullopt},          {-1.0, std::nullopt},         {kInf, std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.v);
        const std::optional<RoundStep> step = RoundStepAtLeast(c.v);
        ASSERT_EQ(step.has_value(), c.step.has_value());
        if (!step) continue;
        EXPECT_EQ(*step, *c.step);
        // Together with the check below, this makes the step the least one not below v. The
        // smaller step is formed as 1 to 5 a decade down, 2 to 1, and 5 to 2; for example, {1, 0}
        // becomes {5, -1}.
        EXPECT_GE(step->Value(), c.v);
        // The next smaller step lies below v.
        const RoundStep smaller = step->mantissa == 1 ? RoundStep{5, step->exponent - 1}
                                                      : RoundStep{step->mantissa == 2 ? 1 : 2, step->exponent};
        EXPECT_LT(smaller.Value(), c.v);
    }
    // Next after 5 moves to 1 in the next decade: 0.5 becomes 1.
    EXPECT_EQ((RoundStep{5, -1}.Next()), (RoundStep{1, 0}));
    EXPECT_EQ((RoundStep{2, 3}.Value()), 2000.0);
    EXPECT_EQ((RoundStep{1, -2}.Value()), 0.01);
}

// Each case gives n times 10^exponent and its expected text. Short values are plain decimals,
// otherwise exponent form: 5e-7 rather than 0.0000005, and 1e7, while 9999999 stays plain.
// Trailing zeros go, so 100e-2 is 1, and zero is "0" at any exponent.
TEST(RoundNumbers, TextOfAMultipleIsExactAndShort) {
    struct Case {
        std::int64_t n;
        int exponent;
        const char* text;
    };
    const Case cases[] = {
        {0, -3, "0"},        {0, 5, "0"},
        {15, -1, "1.5"},     {-15, -1, "-1.5"},
        {250, 0, "250"},     {25, 1, "250"},
        {2, -3, "0.002"},    {-5, -6, "-0.000005"},
        {5, -7, "5e-7"},     {25, -10, "2.5e-9"},
        {1, 7, "1e7"},       {9999999, 0, "9999999"},
        {12, 6, "1.2e7"},    {100, -2, "1"},
        {3, -1, "0.3"},      {123456789, -6, "123.456789"},
        {-2, 300, "-2e300"}, {1234567, -13, "1.234567e-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << "e" << c.exponent);
        const RoundText text = RoundValueText(c.n, c.exponent);
        EXPECT_EQ(text.View(), c.text);
        // It reads back to the double nearest the exact value.
        const std::optional<double> value = ReadReal(text.View());
        ASSERT_TRUE(value);
        // stod on "n" "e" "exponent" rounds the exact decimal once, so the text must denote the
        // same number.
        EXPECT_EQ(*value, std::stod(std::to_string(c.n) + "e" + std::to_string(c.exponent)));
    }
    // 3 tenths is the double of "0.3", not three times the double of 0.1.
    EXPECT_EQ(ReadReal(RoundValueText(3, -1).View()), 0.3);
    // 3 * 0.1 is 0.30000000000000004, one step above the double of 0.3.
    EXPECT_NE(*ReadReal(RoundValueText(3, -1).View()), 3 * 0.1);
    // Out-of-range values, trailing characters and empty text all give no value.
    EXPECT_FALSE(ReadReal("1e999"));
    EXPECT_FALSE(ReadReal("1.5x"));
    EXPECT_FALSE(ReadReal(""));
}

}  // namespace
}  // namespace core
