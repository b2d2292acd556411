// Encoding a run as an animation: 60 frames of a 600 x 600 picture in which
// the phase curve of a default run (A = 1 from (0.1, 0)) grows a little each
// frame, a red marker on its last point, over a white plot with axes and a
// label of smoothed grey levels, as a stand-in for the program's own plot.
// The BM_ figures give the time of one whole animation and its size in
// bytes (counter `bytes`) for the encoders as the program makes them and
// for the settings they were chosen against: GIF without the transparent
// index, WebP at other methods and qualities. The paired ratios compare
// those times in one process (see PairedRatio.h).
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "PairedRatio.h"
#include "animation/Encoder.h"
#include "animation/EncoderFactory.h"
#include "animation/GifEncoder.h"
#include "animation/WebpEncoder.h"
#include "core/Model.h"

namespace {

constexpr int kSide = 600;
constexpr int kFrames = 60;
constexpr int kSteps = 10000;
constexpr std::int64_t kFrameTime = 1000000 / 30;  // µs
constexpr int kRounds = 9;

class GrowingCurve {
public:
    GrowingCurve() : m_pixels(static_cast<std::size_t>(kSide) * kSide, 0xFFFFFFFFu) {
        for (int i = 0; i < kSide; ++i) {
            Set(i, kSide / 2, 0xFF808080u);
            Set(kSide / 2, i, 0xFF808080u);
        }
        // A label: a block of 32 grey levels, as smoothed text has.
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 90; ++x)
                Set(20 + x, 20 + y, 0xFF000000u | 0x080808u * static_cast<std::uint32_t>((x * 7 + y * 3) % 32));
        }
    }

    animation::FrameView View() const { return {kSide, kSide, kSide, m_pixels.data()}; }

    // Draws the next share of the run's steps and moves the marker.
    void Advance() {
        RestoreUnderMarker();
        const int until = std::min(kSteps, m_step + (kSteps + kFrames - 1) / kFrames);
        for (; m_step < until; ++m_step) {
            const core::State next = core::Rk4Step(core::HopfNormalForm{1.0}, m_x, m_y, 30.0 / kSteps);
            Line(Column(m_x), Row(m_y), Column(next.x), Row(next.y));
            m_x = next.x;
            m_y = next.y;
        }
        DrawMarker();
    }

private:
    static int Column(double x) { return static_cast<int>((x + 2.0) / 4.0 * (kSide - 1)); }
    static int Row(double y) { return static_cast<int>((2.0 - y) / 4.0 * (kSide - 1)); }
    void Set(int x, int y, std::uint32_t c) { m_pixels[static_cast<std::size_t>(y) * kSide + x] = c; }
    std::uint32_t& At(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * kSide + x]; }

    void Line(int x0, int y0, int x1, int y1) {
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= n; ++i) {
            Set(x0 + (n ? (x1 - x0) * i / n : 0), y0 + (n ? (y1 - y0) * i / n : 0), 0xFF000000u);
        }
    }
    void DrawMarker() {
        m_markerX = std::clamp(Column(m_x) - 3, 0, kSide - 7);
        m_markerY = std::clamp(Row(m_y) - 3, 0, kSide - 7);
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                m_under[y * 7 + x] = At(m_markerX + x, m_markerY + y);
                At(m_markerX + x, m_markerY + y) = 0xFFFF0000u;
            }
        }
        m_hasMarker = true;
    }
    void RestoreUnderMarker() {
        if (!m_hasMarker) return;
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) At(m_markerX + x, m_markerY + y) = m_under[y * 7 + x];
        }
    }

    std::vector<std::uint32_t> m_pixels;
    double m_x = 0.1;
    double m_y = 0.0;
    int m_step = 0;
    bool m_hasMarker = false;
    int m_markerX = 0;
    int m_markerY = 0;
    std::uint32_t m_under[49] = {};
};

// One whole animation: the frames, then 2 s on the last one.
std::string EncodeRun(animation::Encoder& encoder) {
    GrowingCurve curve;
    for (int k = 0; k < kFrames; ++k) {
        curve.Advance();
        if (!encoder.Add(curve.View(), std::chrono::microseconds(k * kFrameTime))) return {};
    }
    std::string bytes;
    encoder.Finish(std::chrono::microseconds(kFrames * kFrameTime + 2000000), bytes);
    return bytes;
}

template <class MakeEncoder>
void Measure(benchmark::State& state, MakeEncoder make) {
    std::size_t size = 0;
    for (auto _ : state) {
        std::unique_ptr<animation::Encoder> encoder = make();
        const std::string bytes = EncodeRun(*encoder);
        if (bytes.empty()) state.SkipWithError(encoder->Error().c_str());
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.counters["frames"] = kFrames;
}

void BM_AnimationGif(benchmark::State& state) {
    Measure(state, [] { return animation::MakeEncoder(animation::Format::kGif); });
}
BENCHMARK(BM_AnimationGif)->Unit(benchmark::kMillisecond);

void BM_AnimationGifWithoutTransparency(benchmark::State& state) {
    Measure(state, [] { return std::make_unique<animation::GifEncoder>(animation::GifSettings{false}); });
}
BENCHMARK(BM_AnimationGifWithoutTransparency)->Unit(benchmark::kMillisecond);

void BM_AnimationWebp(benchmark::State& state) {
    Measure(state, [] { return animation::MakeEncoder(animation::Format::kWebp); });
}
BENCHMARK(BM_AnimationWebp)->Unit(benchmark::kMillisecond);

// Arguments: method, quality.
void BM_AnimationWebpSettings(benchmark::State& state) {
    const animation::WebpSettings settings{static_cast<int>(state.range(0)), static_cast<float>(state.range(1))};
    Measure(state, [&] { return std::make_unique<animation::WebpEncoder>(settings); });
}
BENCHMARK(BM_AnimationWebpSettings)
    ->Args({0, 0})
    ->Args({0, 50})
    ->Args({1, 50})
    ->Args({2, 50})
    ->Args({4, 50})
    ->Args({4, 75})
    ->Unit(benchmark::kMillisecond);

// The time of the program's WebP over its GIF for the same animation.
void BM_AnimationWebpOverGif(benchmark::State& state) {
    bench::ReportPairedRatio(
        state, kRounds,
        [] {
            auto encoder = animation::MakeEncoder(animation::Format::kWebp);
            benchmark::DoNotOptimize(EncodeRun(*encoder));
        },
        [] {
            auto encoder = animation::MakeEncoder(animation::Format::kGif);
            benchmark::DoNotOptimize(EncodeRun(*encoder));
        });
}
BENCHMARK(BM_AnimationWebpOverGif)->Iterations(1)->Unit(benchmark::kMillisecond);

// The program's WebP settings (method 1) over the fastest method, 0, which
// writes about a third more bytes here.
void BM_AnimationWebpMethod1Over0(benchmark::State& state) {
    bench::ReportPairedRatio(
        state, kRounds,
        [] {
            animation::WebpEncoder encoder(animation::WebpSettings{1, 50.0f});
            benchmark::DoNotOptimize(EncodeRun(encoder));
        },
        [] {
            animation::WebpEncoder encoder(animation::WebpSettings{0, 50.0f});
            benchmark::DoNotOptimize(EncodeRun(encoder));
        });
}
BENCHMARK(BM_AnimationWebpMethod1Over0)->Iterations(1)->Unit(benchmark::kMillisecond);

// The GIF's time with the transparent index over its time without.
void BM_AnimationGifTransparencyOverNone(benchmark::State& state) {
    bench::ReportPairedRatio(
        state, kRounds,
        [] {
            animation::GifEncoder encoder(animation::GifSettings{true});
            benchmark::DoNotOptimize(EncodeRun(encoder));
        },
        [] {
            animation::GifEncoder encoder(animation::GifSettings{false});
            benchmark::DoNotOptimize(EncodeRun(encoder));
        });
}
BENCHMARK(BM_AnimationGifTransparencyOverNone)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
