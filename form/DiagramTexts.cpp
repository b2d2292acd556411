#include "form/DiagramTexts.h"

#include <charconv>
#include <optional>

#include "core/Linearisation.h"
#include "core/MeasuredCycle.h"
#include "form/ResourceText.h"
#include "platform/ResourceModule.h"
#include "res/resource.h"

using platform::FormatStrings;

namespace form {
namespace {

// A difference: two significant digits, 0 when there is none.
std::string Difference(double value) {
    if (value == 0.0) return "0";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 1);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string DiagramReal(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string LinearisationText(double a) {
    std::string text = ResourceText(IDS_DIAGRAM_EQUILIBRIUM) + "\n";
    const core::Eigenvalue lambda = core::OriginEigenvalue(a);
    text += FormatStrings(ResourceText(IDS_DIAGRAM_EIGENVALUES), {DiagramReal(lambda.re)}) + "\n";
    switch (core::OriginType(a)) {
        case core::EquilibriumType::kStableFocus: text += ResourceText(IDS_DIAGRAM_STABLE_FOCUS); break;
        case core::EquilibriumType::kWeakFocus: text += ResourceText(IDS_DIAGRAM_WEAK_FOCUS); break;
        case core::EquilibriumType::kUnstableFocus: text += ResourceText(IDS_DIAGRAM_UNSTABLE_FOCUS); break;
    }
    text += "\n";
    if (const std::optional<core::LimitCycle> cycle = core::CycleOf(a)) {
        text += FormatStrings(ResourceText(IDS_DIAGRAM_CYCLE),
                              {DiagramReal(cycle->radius), DiagramReal(cycle->period), DiagramReal(cycle->multiplier)});
    } else {
        text += ResourceText(IDS_DIAGRAM_NO_CYCLE);
    }
    return text;
}

// The last run's cycle next to the exact one: the radius sqrt(A) for A > 0,
// the origin (0) otherwise, and the period 2 pi, which theta' = 1 gives
// for every A.
std::string MeasuredText(std::span<const core::RunRecord> runs) {
    std::string text = ResourceText(IDS_DIAGRAM_MEASURED) + "\n";
    if (runs.empty()) return text + ResourceText(IDS_DIAGRAM_NO_RUN);
    const core::RunRecord& last = runs.back();
    const std::optional<core::MeasuredCycle>& measured = last.cycle;
    if (!measured)
        return text + ResourceText(IDS_DIAGRAM_AMPLITUDE_NONE) + "\n" + ResourceText(IDS_DIAGRAM_PERIOD_NONE);
    const std::optional<core::LimitCycle> cycle = core::CycleOf(last.params.m_a);
    const double radius = cycle ? cycle->radius : 0.0;
    text += FormatStrings(ResourceText(IDS_DIAGRAM_AMPLITUDE), {DiagramReal(measured->amplitude), DiagramReal(radius),
                                                                Difference(measured->amplitude - radius)});
    text += "\n";
    text +=
        FormatStrings(ResourceText(IDS_DIAGRAM_PERIOD), {DiagramReal(measured->period), DiagramReal(core::kCyclePeriod),
                                                         Difference(measured->period - core::kCyclePeriod)});
    return text;
}

}  // namespace form
