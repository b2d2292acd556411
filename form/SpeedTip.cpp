#include "form/SpeedTip.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Model.h"
#include "core/RunRecord.h"
#include "form/PlotRuns.h"
#include "form/ResourceText.h"
#include "platform/ResourceModule.h"
#include "res/resource.h"

namespace form {

std::string TipSeconds(std::chrono::microseconds time) {
    constexpr std::int64_t kSecond = 1'000'000;
    const std::int64_t us = std::max<std::int64_t>(time.count(), 0);
    // 9.95 s and more round to 10 s or more.
    if (us >= 10 * kSecond - kSecond / 20) return std::to_string((us + kSecond / 2) / kSecond);
    // Tenths, hundredths, … of a second, until the time is exact in them
    // or shows two significant digits.
    std::int64_t unit = kSecond / 10;
    while (unit > 1 && us % unit != 0 && (us + unit / 2) / unit < 10) unit /= 10;
    const std::int64_t units = (us + unit / 2) / unit;
    const std::int64_t perSecond = kSecond / unit;
    const std::string fraction = std::to_string(units % perSecond);
    const std::size_t decimals = std::to_string(perSecond).size() - 1;
    return std::to_string(units / perSecond) + "." + std::string(decimals - fraction.size(), '0') + fraction;
}

std::string SpeedTip(int position, bool nullclines, const pacing::RunTiming& timing) {
    const int speed = std::clamp(position, core::kMinSpeed, core::kMaxSpeed);
    const std::string steps = std::to_string(core::StepCount(speed));
    const std::string place = std::to_string(speed);
    if (!timing.Paced()) return platform::FormatStrings(ResourceText(IDS_SPEED_TIP_UNPACED), {place, steps});
    // 描画's run on cleared plots, timed as a recording of it is.
    core::RunRecord run{.params = {}, .speed = speed, .cycle = std::nullopt, .end = std::nullopt};
    run.params.m_showNullclines = nullclines ? 1 : 0;
    const std::string total = TipSeconds(PlotRuns::PlannedTime({&run, 1}, timing));
    if (!nullclines) return platform::FormatStrings(ResourceText(IDS_SPEED_TIP), {place, steps, total});
    return platform::FormatStrings(ResourceText(IDS_SPEED_TIP_NULLCLINES),
                                   {place, steps, total, TipSeconds(timing.Nullclines())});
}

}  // namespace form
