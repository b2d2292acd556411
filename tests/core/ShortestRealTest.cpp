// The fast shortest form of reals must be the library's text, character for
// character, for every kind of double.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string_view>

#include <gtest/gtest.h>

#include "core/Model.h"
#include "core/ShortestReal.h"

namespace core {
namespace {

// Counts the values whose text differs from std::to_chars; reports the first.
class Comparer {
public:
    // The library's buffer has room beyond kMaxShortestRealLength, so a longer library text is
    // still written whole and caught by the length check below.
    void Check(double v) {
        char mine[kShortestRealRoom];
        char lib[kMaxShortestRealLength + 8];
        const std::string_view a(mine, static_cast<std::size_t>(WriteShortestReal(mine, v) - mine));
        const std::string_view b(lib, static_cast<std::size_t>(std::to_chars(lib, lib + sizeof lib, v).ptr - lib));
        ++m_checked;
        if (a == b && a.size() <= kMaxShortestRealLength) return;
        // Only the first mismatch is reported, with its bit pattern; the rest are only counted, so
        // one systematic error yields one message.
        if (m_mismatches++ == 0) {
            ADD_FAILURE() << "bits " << std::hex << std::bit_cast<std::uint64_t>(v) << ": wrote \"" << a
                          << "\", to_chars \"" << b << "\"";
        }
    }
    void CheckBits(std::uint64_t bits) { Check(std::bit_cast<double>(bits)); }
    std::size_t Mismatches() const { return m_mismatches; }
    std::size_t Checked() const { return m_checked; }

private:
    std::size_t m_mismatches = 0;
    std::size_t m_checked = 0;
};

TEST(ShortestReal, EveryStateOfALongRun) {
    Comparer c;
    for (double a : {1.0, -0.5, 0.25}) {
        const int n = StepCount(1);
        // Time is summed step by step rather than computed as i * dt, so its low bits carry the
        // rounding that accumulated times carry.
        const double dt = StepSize(30.0, n);
        double t = 0.0, x = 0.1, y = 0.0;
        for (int i = 0; i < n; ++i) {
            const State s = Rk4Step(x, y, a, dt);
            t = t + dt;
            x = s.x;
            y = s.y;
            c.Check(t);
            c.Check(x);
            c.Check(y);
        }
    }
    EXPECT_EQ(c.Mismatches(), 0u) << "of " << c.Checked();
}

TEST(ShortestReal, RandomBitPatterns) {
    Comparer c;
    std::mt19937_64 random(20240611);
    // Uniform 64-bit patterns cover NaNs, infinities, subnormals and both signs; the fixed seed
    // makes any failure repeatable.
    for (int i = 0; i < 3000000; ++i) c.CheckBits(random());
    EXPECT_EQ(c.Mismatches(), 0u) << "of " << c.Checked();
}

// Random mantissas over the binary exponents of the fast route and a little
// beyond it on both sides.
TEST(ShortestReal, RandomValuesAcrossTheFastRange) {
    Comparer c;
    std::mt19937_64 random(7);
    for (std::uint64_t exponent = 1023 - 90; exponent <= 1023 + 200; ++exponent) {
        for (int i = 0; i < 10000; ++i) {
            // The biased exponent goes into bits 52 to 62 over a random 52-bit mantissa, spanning
            // magnitudes from 2^-90 to 2^200; bit 63 then gives the negative twin.
            const std::uint64_t bits = (exponent << 52) | (random() & ((std::uint64_t{1} << 52) - 1));
            c.CheckBits(bits);
            c.CheckBits(bits | (std::uint64_t{1} << 63));
        }
    }
    EXPECT_EQ(c.Mismatches(), 0u) << "of " << c.Checked();
}

// Powers of two (where the interval below is narrower), their neighbours,
// short decimals, powers of ten and their neighbours, integers, the extremes.
TEST(ShortestReal, BoundaryValues) {
    Comparer c;
    for (std::uint64_t exponent = 0; exponent < 2047; ++exponent) {
        const std::uint64_t bits = exponent << 52;
        // For each exponent: the power of two (mantissa zero), its nearest neighbours above and
        // below, and the largest double with that exponent, just under the next power.
        for (std::uint64_t b : {bits, bits + 1, bits + 2, bits - 1, bits - 2, bits | ((std::uint64_t{1} << 52) - 1)})
            c.CheckBits(b);
    }
    for (int e = -330; e <= 310; ++e) {
        for (int mantissa : {1, 2, 3, 5, 9, 12, 25, 99, 123, 999, 1234567}) {
            // pow leaves v at the double nearest to the decimal, and nextafter adds the doubles on
            // either side, where shortest texts differ.
            const double v = mantissa * std::pow(10.0, e);
            c.Check(v);
            c.Check(std::nextafter(v, 0.0));
            c.Check(std::nextafter(v, std::numeric_limits<double>::infinity()));
            c.Check(-v);
        }
    }
    // Quarters are exact in binary, so this walks every integer and quarter step below 5000 with
    // no drift.
    for (double v = 0.0; v < 5000.0; v += 0.25) c.Check(v);
    for (double v : {0.0, -0.0, 0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0, 30.000000000001023, 9007199254740991.0,
                     9007199254740993.0, 1e15, 1e16, 1e17, 123456789012345680000.0, 9.999999999999999e22, 1e23,
                     5e-324, 2.2250738585072014e-308, 2.2250738585072009e-308, std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        c.Check(v);
    EXPECT_EQ(c.Mismatches(), 0u) << "of " << c.Checked();
}

}  // namespace
}  // namespace core
