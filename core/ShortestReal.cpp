#include "core/ShortestReal.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

// The shortest decimal of a double by R. Giulietti's Schubfach method: the
// value c 2^q and the ends of its rounding interval are scaled by a 126-bit
// approximation g of 10^-k (rounded to odd, which keeps every comparison
// exact), and the shortest decimal inside the interval is read off the
// scaled values. Only the powers the fast range needs are tabulated, and
// the table is computed by the compiler with exact integer arithmetic.

namespace core {

namespace {

using U128 = unsigned __int128;

constexpr std::uint64_t kMask63 = (std::uint64_t{1} << 63) - 1;
constexpr int kMantissaBits = 52;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kMantissaBits;
constexpr int kExponentBias = 1075;  // q = biased exponent - 1075

// The tabulated decimal exponents: 10^37 and 2^125 10^37 still fit the exact
// 128-bit arithmetic of the table's construction.
constexpr int kMinK = -37;
constexpr int kMaxK = 37;

// floor(e log10 2), floor(log10(3/4 2^e)) and floor(e log2 10) for the
// exponents of doubles, by fixed-point products (the shifts round toward
// minus infinity).
constexpr int FloorLog10Pow2(int e) { return static_cast<int>((std::int64_t{e} * 661971961083) >> 41); }
constexpr int FloorLog10ThreeQuartersPow2(int e) {
    return static_cast<int>((std::int64_t{e} * 661971961083 - 274743187321) >> 41);
}
constexpr int FloorLog2Pow10(int e) { return static_cast<int>((std::int64_t{e} * 913124641741) >> 38); }

// g = floor(beta) + 1 where 10^-k = beta 2^r and 2^125 <= beta < 2^126,
// split as g = g1 2^63 + g0.
struct Scale {
    std::uint64_t g1 = 0;
    std::uint64_t g0 = 0;
};

constexpr U128 Pow10(int n) {
    U128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

constexpr Scale ComputeScale(int k) {
    const int shift = 125 - FloorLog2Pow10(-k);  // -r
    U128 g = 0;
    if (k <= 0) {
        g = (Pow10(-k) << shift) + 1;  // beta is an integer
    } else {
        // floor(2^shift / 10^k) by binary long division.
        const U128 d = Pow10(k);
        U128 rem = 0;
        for (int bit = shift; bit >= 0; --bit) {
            rem = (rem << 1) | (bit == shift ? 1 : 0);
            g <<= 1;
            if (rem >= d) {
                rem -= d;
                g |= 1;
            }
        }
        g += 1;
    }
    return {static_cast<std::uint64_t>(g >> 63), static_cast<std::uint64_t>(g) & kMask63};
}

constexpr std::array<Scale, kMaxK - kMinK + 1> kScales = [] {
    std::array<Scale, kMaxK - kMinK + 1> table{};
    for (int k = kMinK; k <= kMaxK; ++k) table[static_cast<std::size_t>(k - kMinK)] = ComputeScale(k);
    return table;
}();

std::uint64_t MulHigh(std::uint64_t a, std::uint64_t b) { return static_cast<std::uint64_t>((U128{a} * b) >> 64); }

// g cp 2^-127 rounded to odd: its floor, with the lowest bit set when
// anything was dropped.
std::uint64_t RoundToOdd(const Scale& g, std::uint64_t cp) {
    const std::uint64_t x1 = MulHigh(g.g0, cp);
    const std::uint64_t y0 = g.g1 * cp;
    const std::uint64_t y1 = MulHigh(g.g1, cp);
    const std::uint64_t z = (y0 >> 1) + x1;
    const std::uint64_t vbp = y1 + (z >> 63);
    return vbp | (((z & kMask63) + kMask63) >> 63);
}

// A decimal f 10^e.
struct Decimal {
    std::uint64_t f = 0;
    int e = 0;
};

// The shortest decimal in the rounding interval of c 2^q (a normal double),
// the closest one when there are two; false when 10^-k is not tabulated.
bool ShortestDecimal(int q, std::uint64_t c, Decimal& d) {
    const std::uint64_t out = c & 1;  // an even c owns the interval's ends
    const std::uint64_t cb = c << 2;
    const std::uint64_t cbr = cb + 2;
    std::uint64_t cbl = 0;
    int k = 0;
    if (c != kHiddenBit) {
        cbl = cb - 2;
        k = FloorLog10Pow2(q);
    } else {
        // At a power of two the interval below is half as wide.
        cbl = cb - 1;
        k = FloorLog10ThreeQuartersPow2(q);
    }
    if (k < kMinK || k > kMaxK) return false;
    const int h = q + FloorLog2Pow10(-k) + 2;
    const Scale& g = kScales[static_cast<std::size_t>(k - kMinK)];
    const std::uint64_t vb = RoundToOdd(g, cb << h);
    const std::uint64_t vbl = RoundToOdd(g, cbl << h);
    const std::uint64_t vbr = RoundToOdd(g, cbr << h);

    const std::uint64_t s = vb >> 2;
    if (s >= 100) {
        // One digit fewer: at most one of the two neighbours fits.
        const std::uint64_t sp10 = s / 10 * 10;
        const std::uint64_t tp10 = sp10 + 10;
        const bool upin = vbl + out <= sp10 << 2;
        const bool wpin = (tp10 << 2) + out <= vbr;
        if (upin != wpin) {
            d = {upin ? sp10 : tp10, k};
            return true;
        }
    }
    const std::uint64_t t = s + 1;
    const bool uin = vbl + out <= s << 2;
    const bool win = (t << 2) + out <= vbr;
    if (uin != win) {
        d = {uin ? s : t, k};
        return true;
    }
    // Both fit: the closer one, the even one on a tie.
    const std::int64_t cmp = static_cast<std::int64_t>(vb - ((s + t) << 1));
    d = {cmp < 0 || (cmp == 0 && (s & 1) == 0) ? s : t, k};
    return true;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::array<std::uint64_t, 18> kPow10 = [] {
    std::array<std::uint64_t, 18> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// Number of decimal digits of 0 < f < 10^17, without a loop: the bit
// length gives the count or one less.
int DigitCount(std::uint64_t f) {
    const int guess = (std::bit_width(f) * 1233) >> 12;  // floor(bits log10 2)
    return guess + (f >= kPow10[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// Eight digits of v < 10^8, zeros in front, as four pairs.
void PutEightDigits(char* out, std::uint32_t v) {
    const std::uint32_t high = v / 10000;
    const std::uint32_t low = v % 10000;
    std::memcpy(out, kDigitPairs + 2 * (high / 100), 2);
    std::memcpy(out + 2, kDigitPairs + 2 * (high % 100), 2);
    std::memcpy(out + 4, kDigitPairs + 2 * (low / 100), 2);
    std::memcpy(out + 6, kDigitPairs + 2 * (low % 100), 2);
}

// f 10^e (f > 0, at most 17 digits) in the form to_chars picks. The digits
// are first laid out as exactly 17, then the zeros at their end dropped;
// every copy has a fixed length, so no branch depends on the digit count.
// Yields null for an integer with zeros after its digits: in fixed form the
// library may print such a value with its exact digits instead.
char* PutDecimal(char* out, Decimal d) {
    const int count = DigitCount(d.f);
    const std::uint64_t f = d.f * kPow10[static_cast<std::size_t>(17 - count)];
    const int exponent = d.e + count - 1;  // of the leading digit
    // 17 digits, plus room for the 16-byte copy below that may start at any
    // of the first 16 digits: it reads up to digits[31].
    char digits[32];
    digits[0] = static_cast<char>('0' + f / kPow10[16]);
    const std::uint64_t rest = f % kPow10[16];
    PutEightDigits(digits + 1, static_cast<std::uint32_t>(rest / kPow10[8]));
    PutEightDigits(digits + 9, static_cast<std::uint32_t>(rest % kPow10[8]));
    int n = 17;
    while (digits[n - 1] == '0') --n;

    const int point = exponent + 1;  // digits before the decimal point
    const int absExponent = exponent < 0 ? -exponent : exponent;
    const int fixedLength = point >= n ? point : point > 0 ? n + 1 : 2 - point + n;
    const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absExponent >= 100 ? 3 : 2);
    if (fixedLength <= sciLength) {
        if (point > n) return nullptr;
        if (point == n) {
            std::memcpy(out, digits, 17);
            return out + n;
        }
        if (point > 0) {
            std::memcpy(out, digits, 17);
            out[point] = '.';
            std::memcpy(out + point + 1, digits + point, 16);
            return out + n + 1;
        }
        // The fixed form wins below 1 only for a few leading zeros.
        std::memcpy(out, "0.000000", 8);
        std::memcpy(out + 2 - point, digits, 17);
        return out + 2 - point + n;
    }
    out[0] = digits[0];
    out[1] = '.';
    std::memcpy(out + 2, digits + 1, 16);
    out += n > 1 ? n + 1 : 1;
    out[0] = 'e';
    out[1] = exponent < 0 ? '-' : '+';
    if (absExponent >= 100) {
        out[2] = static_cast<char>('0' + absExponent / 100);
        ++out;
    }
    std::memcpy(out + 2, kDigitPairs + 2 * (absExponent % 100), 2);
    return out + 4;
}

char* Fallback(char* out, double value) { return std::to_chars(out, out + kMaxShortestRealLength, value).ptr; }

}  // namespace

char* WriteShortestReal(char* out, double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> kMantissaBits) & 0x7FF);
    // Zeros, subnormals, infinities and NaNs take the library's route.
    if (biased == 0 || biased == 0x7FF) return Fallback(out, value);
    Decimal d;
    if (!ShortestDecimal(biased - kExponentBias, kHiddenBit | (bits & (kHiddenBit - 1)), d)) {
        return Fallback(out, value);
    }
    char* const start = out;
    if (bits >> 63) *out++ = '-';
    char* const end = PutDecimal(out, d);
    return end != nullptr ? end : Fallback(start, value);
}

}  // namespace core
