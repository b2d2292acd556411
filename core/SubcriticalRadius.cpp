#include "core/SubcriticalRadius.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

namespace core {

namespace {

constexpr double kLargestA = 1e100;
// The radii between which u(t) is solved for; beyond them the model is
// linear (below) or r' = -r^5 (above).
constexpr double kLinearBelow = 1e-100;
constexpr double kQuinticAbove = 1e50;

// log1p(y) / y, 1 at y = 0 (its limit).
double Log1pOver(double y) { return y == 0.0 ? 1.0 : std::log1p(y) / y; }

// ln(p / q) for p / q = 1 + y, y given: log1p(y) near 1, where it keeps
// its digits, the quotient's logarithm far from it, where 1 + y would not.
double LogRatio(double y, double p, double q) { return y > -0.5 ? std::log1p(y) : std::log(p / q); }

// u' = 2 u g(u) with g(u) = A + u - u^2.
double Rate(double a, double u) { return 2.0 * u * (a + u * (1.0 - u)); }

// The time u takes from u0 to u by the partial fractions of 1 / (u g(u)),
// for u on the way from u0 to where it tends (not that limit itself) and
// both below 2 R, R the largest modulus of a root of g: there the terms,
// whose residues sum to 0, cancel by at most a factor 4. With d = u - u0
// every logarithm is of a quotient near 1 where u is near u0, taken as
// log1p of its distance from 1, so that the time keeps its digits for
// t -> 0.
class TimeByFractions {
public:
    TimeByFractions(double a, double u0) : m_a(a), m_u0(u0) {
        if (a >= -0.25) {
            // Roots u+- = (1 +- D) / 2 of g, u- taken as -A / u+ as the
            // cycles are. With 1 / (u g) = (1/A) / u - 1 / (u+ D (u - u+))
            // + 1 / (u- D (u - u-)) and L0, L+, L- the logarithms of
            // u / u0, (u - u+) / (u0 - u+), (u - u-) / (u0 - u-):
            //   2 t = (L0 - L-) / A + (L- - L+) / (u+ D).
            // Both quotients are 0 / 0 in a limit (A = 0, D = 0) and are
            // written as log1p(A x) / A and log1p(D w) / D.
            m_root = std::sqrt(1.0 + 4.0 * a);
            m_upper = (1.0 + m_root) / 2.0;
            m_lower = -a / m_upper;
        } else {
            // g = -((u - 1/2)^2 + k^2) with k^2 = -(A + 1/4) has no real
            // roots: 1 / (u g) = (1/A) (1 / u + (u - 1) / g), whose integral
            // is (1/A) (ln u - ln(-g) / 2 + atan((2u - 1) / E) / E) with
            // E = 2 k.
            m_root = std::sqrt(-(1.0 + 4.0 * a));
        }
    }

    double operator()(double u) const {
        const double d = u - m_u0;
        if (m_a >= -0.25) {
            // exp(L0 - L-) = 1 + A x with x = d / (u0 u+ (u - u-)).
            const double x = (d / m_u0) / (m_upper * (u - m_lower));
            const double y = m_a * x;
            const double first =
                y > -0.5 ? x * Log1pOver(y) : std::log((u / m_u0) * ((m_u0 - m_lower) / (u - m_lower))) / m_a;
            // exp(L- - L+) = 1 + D w with w = -d / ((u - u+)(u0 - u-)).
            const double w = -(d / (m_u0 - m_lower)) / (u - m_upper);
            const double z = m_root * w;
            const double second =
                z > -0.5 ? w * Log1pOver(z)
                         : std::log(((u - m_lower) / (m_u0 - m_lower)) * ((m_u0 - m_upper) / (u - m_upper))) / m_root;
            return (first + second / m_upper) / 2.0;
        }
        const double logU = LogRatio(d / m_u0, u, m_u0);
        // -g(u) / -g(u0) = 1 + d (u + u0 - 1) / -g(u0), -g = v^2 + k^2.
        const double k2 = -(m_a + 0.25);
        const double v = u - 0.5;
        const double v0 = m_u0 - 0.5;
        const double negG0 = v0 * v0 + k2;
        const double logG = LogRatio(d * (u + m_u0 - 1.0) / negG0, v * v + k2, negG0);
        // atan(2v / E) - atan(2v0 / E) as the argument of (E + 2iv)(E - 2iv0):
        // never off by pi, and small where u is near u0.
        const double turn = std::atan2(2.0 * d * m_root, m_root * m_root + 4.0 * v * v0) / m_root;
        return (logU - 0.5 * logG + turn) / m_a / 2.0;
    }

    // Where u tends from u0: u+ from either side of it (from above the inner
    // cycle), 0 from below the inner cycle or with no cycle. u0 itself when
    // it is a root.
    double Limit() const {
        if (m_a < -0.25) return 0.0;
        if (m_u0 >= m_upper) return m_upper;
        if (m_lower > 0.0 && m_u0 <= m_lower) return m_u0 == m_lower ? m_u0 : 0.0;
        return m_upper;
    }

private:
    double m_a;
    double m_u0;
    double m_root = 0.0;  // D for A >= -1/4, E below
    double m_upper = 0.0;
    double m_lower = 0.0;
};

// The time u takes to fall from u0 to u, for u0 >= u >= 2 R: in s = 1/u it
// is the integral of s / (2 (1 - s - A s^2)) ds, whose power series
// sum c_k s^(k+1) (c_0 = c_1 = 1, c_k = c_(k-1) + A c_(k-2)) converges for
// s R < 1 and here at least halves from term to term. Between s0 = 1/u0
// and s = 1/u it is s^2 / 2 sum a_k (1 - q^(k+2)) / (k+2) with
// a_k = c_k s^k and q = s0 / s = u / u0, each 1 - q^m taken as
// (1 - q)(1 + q + ... + q^(m-1)) with 1 - q = -d / u0: no term cancels.
class TimeBySeries {
public:
    TimeBySeries(double a, double u0) : m_a(a), m_u0(u0) {}

    double operator()(double u) const {
        const double s = 1.0 / u;
        const double q = u / m_u0;
        const double aS2 = m_a * s * s;
        double previous = 1.0;    // a_(k-1)
        double current = s;       // a_k
        double powers = 1.0 + q;  // 1 + q + ... + q^(k+1)
        double sum = previous * powers / 2.0;
        for (int k = 1; k < 200; ++k) {
            powers = 1.0 + q * powers;
            const double term = current * powers / (k + 2);
            sum += term;
            if (std::fabs(term) < 1e-20 * std::fabs(sum) && std::fabs(previous) < 1e-18 * std::fabs(sum)) break;
            const double next = s * current + aS2 * previous;
            previous = current;
            current = next;
        }
        return s * s / 2.0 * ((m_u0 - u) / m_u0) * sum;
    }

private:
    double m_a;
    double m_u0;
};

// The double u between `from` (time 0) and `to` at which `time` passes t,
// for a time that grows from `from` towards `to` and is above t at `to`
// (infinite there when `to` is the limit, which is then never evaluated):
// bisection over the doubles between the two (the order of non-negative
// doubles is that of their bits), then the nearer of the last two to one
// Newton step from the one whose time is at most t.
template <class Time>
double Solve(const Time& time, double a, double from, double to, double t) {
    std::int64_t near = std::bit_cast<std::int64_t>(from);
    std::int64_t far = std::bit_cast<std::int64_t>(to);
    while (near - far > 1 || far - near > 1) {
        const std::int64_t middle = near + (far - near) / 2;
        // A NaN time (none is expected) counts as beyond t.
        if (time(std::bit_cast<double>(middle)) <= t) {
            near = middle;
        } else {
            far = middle;
        }
    }
    const double u = std::bit_cast<double>(near);
    const double v = std::bit_cast<double>(far);
    const double estimate = u + (t - time(u)) * Rate(a, u);
    return std::fabs(v - estimate) < std::fabs(u - estimate) ? v : u;
}

// u(t) from u0 in [1e-200, 1e100].
double SolveSquare(double a, double u0, double t) {
    // R: u+ for A >= -1/4 (|u-| <= u+), sqrt(-A) for the complex roots.
    const double largestRoot = a >= -0.25 ? (1.0 + std::sqrt(1.0 + 4.0 * a)) / 2.0 : std::sqrt(-a);
    const double seriesAbove = 2.0 * largestRoot;
    if (u0 > seriesAbove) {
        const TimeBySeries series(a, u0);
        const double fall = series(seriesAbove);
        if (t < fall) return Solve(series, a, u0, seriesAbove, t);
        u0 = seriesAbove;
        t -= fall;
    }
    const TimeByFractions fractions(a, u0);
    const double limit = fractions.Limit();
    if (limit == u0) return u0;
    return Solve(fractions, a, u0, limit, t);
}

}  // namespace

double SubcriticalRadius(double a, double r0, double t) {
    assert(!std::isnan(a) && r0 >= 0.0 && t >= 0.0);
    if (r0 == 0.0 || t == 0.0) return r0;
    if (std::fabs(a) > kLargestA) return std::numeric_limits<double>::quiet_NaN();
    if (r0 < kLinearBelow) {
        // r0 e^(A t), until r reaches 1e-100 at tau (A > 0); through the
        // logarithms only where e^(A t) or the product leaves the normal
        // doubles.
        if (a > 0.0) {
            const double tau = std::log(kLinearBelow / r0) / a;
            if (t > tau) return SubcriticalRadius(a, kLinearBelow, t - tau);
        }
        const double growth = std::exp(a * t);
        const double r = r0 * growth;
        if (growth >= 1e-300 && r >= std::numeric_limits<double>::min()) return r;
        return std::exp(std::log(r0) + a * t);
    }
    if (r0 > kQuinticAbove) {
        // r^-4 = r0^-4 + 4 t, until r falls to 1e50 at tau.
        const double inverse = 1.0 / r0;
        const double start = (inverse * inverse) * (inverse * inverse);
        const double tau = (1e-200 - start) / 4.0;
        if (t <= tau) return 1.0 / std::sqrt(std::sqrt(start + 4.0 * t));
        return SubcriticalRadius(a, kQuinticAbove, t - tau);
    }
    return std::sqrt(SolveSquare(a, r0 * r0, t));
}

}  // namespace core
