#pragma once

namespace core {

// The Hopf normal form. The order of operations is part of the behaviour:
// with -ffp-contract=off every result is reproducible to the last bit.

// x' = (-y + A x) - (x x + y y) x
inline double DxDt(double x, double y, double a) {
    const double lin = -y + a * x;
    const double r = x * x + y * y;
    return lin - r * x;
}

// y' = (A y + x) - (x x + y y) y
inline double DyDt(double x, double y, double a) {
    const double lin = a * y + x;
    const double r = x * x + y * y;
    return lin - r * y;
}

struct State {
    double x = 0.0;
    double y = 0.0;
};

// One classical fourth-order Runge-Kutta step of size dt. Time belongs to the
// caller: the step does not move t.
inline State Rk4Step(double x, double y, double a, double dt) {
    const double k1x = DxDt(x, y, a) * dt;  // k1 = f(x) dt
    const double k1y = DyDt(x, y, a) * dt;
    double xm = 0.5 * k1x + x;  // x + k1 / 2
    double ym = 0.5 * k1y + y;
    const double k2x = DxDt(xm, ym, a) * dt;  // k2 = f(x + k1/2) dt
    const double k2y = DyDt(xm, ym, a) * dt;
    xm = 0.5 * k2x + x;  // x + k2 / 2
    ym = 0.5 * k2y + y;
    const double k3x = DxDt(xm, ym, a) * dt;  // k3 = f(x + k2/2) dt
    const double k3y = DyDt(xm, ym, a) * dt;
    const double xe = x + k3x;  // x + k3
    const double ye = y + k3y;
    const double k4x = DxDt(xe, ye, a) * dt;  // k4 = f(x + k3) dt
    const double k4y = DyDt(xe, ye, a) * dt;
    // x + (k1 + 2 k2 + 2 k3 + k4) / 6, summed in this order, divided by 6.
    return {(((2.0 * k2x + k1x) + 2.0 * k3x) + k4x) / 6.0 + x, (((2.0 * k2y + k1y) + 2.0 * k3y) + k4y) / 6.0 + y};
}

inline constexpr int kMinSpeed = 1;
inline constexpr int kMaxSpeed = 200;
// The speed bar's position when the form opens.
inline constexpr int kDefaultSpeed = 100;

// Number of steps of a run at speed position p (1 to 200); the remainder of
// the division is dropped.
inline constexpr int StepCount(int p) { return 1000000 / p; }

// Step size of a run of n steps up to tMax.
inline double StepSize(double tMax, int n) { return tMax / static_cast<double>(n); }

}  // namespace core
