#include "core/MeasuredCycle.h"

#include "core/RunSystem.h"

namespace core {

namespace {

// The cubic Hermite interpolant over one step, in u = s / h on [0, 1]:
// c0 + c1 u + c2 u^2 + c3 u^3 with the values y0, y1 and the slopes h dy0,
// h dy1 at its ends.
struct HermiteCubic {
    double c0, c1, c2, c3;

    HermiteCubic(double y0, double dy0, double y1, double dy1, double h)
        : c0(y0), c1(h * dy0), c2(3.0 * (y1 - y0) - 2.0 * h * dy0 - h * dy1), c3(2.0 * (y0 - y1) + h * dy0 + h * dy1) {}

    double Value(double u) const { return ((c3 * u + c2) * u + c1) * u + c0; }
    double Slope(double u) const { return (3.0 * c3 * u + 2.0 * c2) * u + c1; }
};

// A root of the cubic in [0, 1], given Value(0) < 0 <= Value(1). Newton
// steps from the secant's root; a step that leaves the bracket, where the
// sign change is kept, is replaced by bisection, so it always ends.
double RootInStep(const HermiteCubic& p, double y0, double y1) {
    double lo = 0.0;
    double hi = 1.0;
    double u = y0 / (y0 - y1);
    for (int i = 0; i < 64; ++i) {
        const double value = p.Value(u);
        if (value == 0.0) return u;
        if (value < 0.0) {
            lo = u;
        } else {
            hi = u;
        }
        double next = u - value / p.Slope(u);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        if (next == u) break;
        u = next;
    }
    return u;
}

}  // namespace

double UpwardCrossingInStep(double y0, double dy0, double y1, double dy1, double h) {
    return RootInStep(HermiteCubic(y0, dy0, y1, dy1, h), y0, y1);
}

RunMeasures MeasureRun(const ParameterSet& p, int speed) {
    return WithRunSystem(p, [&](const auto& system) {
        Trajectory trajectory(system, p, speed);
        CycleMeter meter(system, trajectory.Dt());
        meter.Take(trajectory.Current());
        for (int step = 0; step < trajectory.Steps(); ++step) {
            trajectory.Advance();
            meter.Take(trajectory.Current());
        }
        return RunMeasures{meter.Result(), meter.End()};
    });
}

std::optional<MeasuredCycle> MeasureCycle(const ParameterSet& p, int speed) { return MeasureRun(p, speed).cycle; }

}  // namespace core
