// Fuzzes whole Draw runs into three small rasters with any parameter set:
// every real may be any bit pattern (NaN, infinities, huge, tiny, negative),
// the nullcline switch any int. Besides what the sanitizers catch, a run
// must keep its promises: a refused run draws nothing, an accepted one
// reports nothing, the previous pens are back afterwards, only the run's own
// colours appear, and the run that skips drawing which changes no pixel
// leaves the very pixels of the run that makes every operation.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

#include "core/DrawRun.h"
#include "core/ParameterSet.h"
#include "core/RangeChecks.h"
#include "surface/Colour.h"
#include "surface/Pen.h"
#include "surface/Raster.h"

namespace {

using surface::Raster;

class CountingSink final : public core::MessageSink {
public:
    void ShowMessage(core::RangeCheck) override { ++m_count; }
    int Count() const { return m_count; }

private:
    int m_count = 0;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "RunFuzz: %s\n", what);
    std::abort();
}

// Raw bit patterns alone would almost never give the small values plot
// ranges are made of, nor exactly the edge values, so a selector also offers
// multiples of 1/64, small integers and a table of extremes.
double ConsumeReal(FuzzedDataProvider& in) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double max = std::numeric_limits<double>::max();
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    static constexpr std::array kExtremes = {0.0,
                                             -0.0,
                                             inf,
                                             -inf,
                                             nan,
                                             -nan,
                                             max,
                                             -max,
                                             tiny,
                                             -tiny,
                                             std::numeric_limits<double>::min(),
                                             1e-300,
                                             1e300,
                                             -1e300,
                                             2147483647.0,
                                             2147483648.0,
                                             -2147483648.0,
                                             -2147483649.0,
                                             1e10,
                                             -1e10};
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
        case 1: return in.ConsumeIntegral<std::int16_t>() / 64.0;
        case 2: return kExtremes[in.ConsumeIntegralInRange<std::size_t>(0, kExtremes.size() - 1)];
        default: return in.ConsumeIntegral<std::int8_t>();
    }
}

// The speed sets the step count, 1000000 / speed. A slow speed (below 50,
// up to a million steps, seconds under the sanitizers) only repeats the
// same steps more often, so it is kept for one input in 32 and the rest
// move up into 50..197: the fuzzer keeps its pace.
int ConsumeSpeed(FuzzedDataProvider& in) {
    int speed = in.ConsumeIntegralInRange<int>(core::kMinSpeed, core::kMaxSpeed);
    if (speed < 50 && in.ConsumeIntegralInRange<int>(0, 31) != 0) speed = 50 + 3 * (speed - 1);
    return speed;
}

bool IsRunColour(surface::Colour c, bool nullclines) {
    using namespace surface;
    if (c == kWhite || c == kBlue || c == kBlack || c == kRed) return true;
    return nullclines && (c == kCyan || c == kGreen);
}

void CheckPixels(const Raster& r, bool drawn, bool nullclines) {
    for (int y = 0; y < r.Height(); ++y) {
        for (int x = 0; x < r.Width(); ++x) {
            const surface::Colour c = r.GetPixel(x, y);
            if (!drawn && c != surface::kWhite) Fail("a refused run drew a pixel");
            if (!IsRunColour(c, nullclines)) Fail("a pixel has a colour the run never uses");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int speed = ConsumeSpeed(in);
    std::array<int, 6> sizes{};
    for (int& s : sizes) s = in.ConsumeIntegralInRange<int>(0, 64);

    core::ParameterSet p;
    for (double* field : {&p.m_a, &p.m_x0, &p.m_y0, &p.m_tMax, &p.m_xMax, &p.m_xMin, &p.m_yMax, &p.m_yMin,
                          &p.m_phaseYMax, &p.m_phaseYMin, &p.m_phaseXMin, &p.m_phaseXMax, &p.m_tMaxXPlot}) {
        *field = ConsumeReal(in);
    }
    p.m_showNullclines = in.ConsumeIntegral<int>();

    Raster plotX(sizes[0], sizes[1]), plotY(sizes[2], sizes[3]), phase(sizes[4], sizes[5]);
    const surface::Pen callerPen{3, surface::kBlack};
    for (Raster* r : {&plotX, &plotY, &phase}) r->SelectObject(&callerPen);
    Raster everyX = plotX, everyY = plotY, everyPhase = phase;

    CountingSink sink;
    bool drawn = false;
    {
        core::DrawRun<Raster> run(plotX, plotY, phase);
        drawn = run.Execute(p, speed, sink);
    }
    CountingSink everySink;
    core::DrawRun<Raster, core::Tracing::kEveryStep>(everyX, everyY, everyPhase).Execute(p, speed, everySink);
    for (const auto& [skipping, every] :
         {std::pair{&plotX, &everyX}, std::pair{&plotY, &everyY}, std::pair{&phase, &everyPhase}}) {
        if (!std::ranges::equal(skipping->Pixels(), every->Pixels())) Fail("skipping changed a pixel");
    }

    if (drawn != (sink.Count() == 0)) Fail("messages disagree with the run's result");
    const bool nullclines = p.m_showNullclines == 1;
    for (const Raster* r : {&plotX, &plotY, &phase}) {
        if (r->SelectedPen() != &callerPen) Fail("the run left its own pen selected");
        CheckPixels(*r, drawn, nullclines);
    }
    return 0;
}
