#pragma once

#include <concepts>

namespace core {

// A system is a model in the plane: a small struct that holds its
// parameters and has two right-hand sides, x' = DxDt(x, y) and
// y' = DyDt(x, y). The stepper knows nothing of a system beyond calling them;
// every system is a type of its own, so the stepper calls them directly and
// they inline. Adding a model is adding a system.
template <class S>
concept PlanarSystem = requires(const S& system, double x, double y) {
    { system.DxDt(x, y) } -> std::same_as<double>;
    { system.DyDt(x, y) } -> std::same_as<double>;
};

// The Hopf normal form. The order of operations is part of the behaviour:
// with -ffp-contract=off every result is reproducible to the last bit.
struct HopfNormalForm {
    double a = 0.0;  // A of both right-hand sides

    // x' = (-y + A x) - (x x + y y) x
    double DxDt(double x, double y) const {
        const double lin = -y + a * x;
        const double r = x * x + y * y;
        return lin - r * x;
    }

    // y' = (A y + x) - (x x + y y) y
    double DyDt(double x, double y) const {
        const double lin = a * y + x;
        const double r = x * x + y * y;
        return lin - r * y;
    }
};

// The subcritical Hopf form with a quintic term that keeps it bounded:
// r' = A r + r^3 - r^5, theta' = 1. Its cycles and their stability are in
// SubcriticalCycles.h. The order of operations is part of the behaviour,
// as for the normal form.
struct HopfSubcritical {
    double a = 0.0;  // A of both right-hand sides

    // x' = ((-y + A x) + (x x + y y) x) - ((x x + y y)(x x + y y)) x
    double DxDt(double x, double y) const {
        const double lin = -y + a * x;
        const double r = x * x + y * y;
        return (lin + r * x) - (r * r) * x;
    }

    // y' = ((A y + x) + (x x + y y) y) - ((x x + y y)(x x + y y)) y
    double DyDt(double x, double y) const {
        const double lin = a * y + x;
        const double r = x * x + y * y;
        return (lin + r * y) - (r * r) * y;
    }
};

struct State {
    double x = 0.0;
    double y = 0.0;
};

// One classical fourth-order Runge-Kutta step of size dt of `system`. Time
// belongs to the caller: the step does not move t. Declared inline, which a
// template need not be, because GCC inlines such a function more readily:
// without it a Release build calls the step out of line.
template <PlanarSystem System>
inline State Rk4Step(const System& system, double x, double y, double dt) {
    const double k1x = system.DxDt(x, y) * dt;  // k1 = f(x) dt
    const double k1y = system.DyDt(x, y) * dt;
    double xm = 0.5 * k1x + x;  // x + k1 / 2
    double ym = 0.5 * k1y + y;
    const double k2x = system.DxDt(xm, ym) * dt;  // k2 = f(x + k1/2) dt
    const double k2y = system.DyDt(xm, ym) * dt;
    xm = 0.5 * k2x + x;  // x + k2 / 2
    ym = 0.5 * k2y + y;
    const double k3x = system.DxDt(xm, ym) * dt;  // k3 = f(x + k2/2) dt
    const double k3y = system.DyDt(xm, ym) * dt;
    const double xe = x + k3x;  // x + k3
    const double ye = y + k3y;
    const double k4x = system.DxDt(xe, ye) * dt;  // k4 = f(x + k3) dt
    const double k4y = system.DyDt(xe, ye) * dt;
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
