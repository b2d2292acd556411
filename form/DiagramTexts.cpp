#include "form/DiagramTexts.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/ExactRadius.h"
#include "core/Linearisation.h"
#include "core/MeasuredCycle.h"
#include "core/SubcriticalCycles.h"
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

// String `id` with its numbers filled in.
std::string Text(int id, std::initializer_list<std::string_view> args = {}) {
    return FormatStrings(ResourceText(id), args);
}

// A measured value next to its exact one and their difference.
std::string Compared(int id, double measured, double exact) {
    return Text(id, {DiagramReal(measured), DiagramReal(exact), Difference(measured - exact)});
}

// Why a run shows no turns ("—"), for a run without a measured cycle or
// whose end is not finite. A run that diverged may have turned before it
// did, but nothing it measured then can be trusted.
std::string WhyNoTurns(const core::RunEnd& end, double r0) {
    if (!std::isfinite(end.radius)) return Text(IDS_DIAGRAM_WHY_DIVERGED);
    if (r0 == 0.0) return Text(IDS_DIAGRAM_WHY_AT_REST);
    if (end.radius == 0.0) return Text(IDS_DIAGRAM_WHY_VANISHED);
    return Text(IDS_DIAGRAM_WHY_SHORT);
}

// The run's radius at its end T against the exact r(T) of `model` from r0;
// "—" for the radius of a run that diverged, whose reason WhyNoTurns gives.
std::string FinalRadius(core::ModelKind model, double a, double r0, const core::RunEnd& end) {
    const double exact = core::ExactRadius(model, a, r0, end.time);
    const bool finite = std::isfinite(end.radius);
    return Text(IDS_DIAGRAM_FINAL_RADIUS, {DiagramReal(end.time), finite ? DiagramReal(end.radius) : "—",
                                           DiagramReal(exact), finite ? Difference(end.radius - exact) : "—"});
}

// A cycle of the subcritical form: its radius and multiplier under the
// line `id` names it with.
std::string CycleLines(int id, const core::SubcriticalCycle& cycle) {
    return Text(id, {DiagramReal(cycle.radius), DiagramReal(cycle.multiplier)});
}

// The subcritical form's cycles for A, and the fold where it matters.
std::string SubcriticalCyclesText(double a) {
    const std::optional<core::SubcriticalCycle> outer = core::OuterCycleOf(a);
    if (!outer) return Text(IDS_DIAGRAM_SUB_NO_CYCLE) + "\n" + Text(IDS_DIAGRAM_SUB_FOLD_BELOW);
    if (const std::optional<core::SubcriticalCycle> inner = core::InnerCycleOf(a)) {
        return CycleLines(IDS_DIAGRAM_SUB_OUTER, *outer) + "\n" + CycleLines(IDS_DIAGRAM_SUB_INNER, *inner) + "\n" +
               Text(IDS_DIAGRAM_SUB_FOLD_ABOVE);
    }
    if (a < 0.0) return CycleLines(IDS_DIAGRAM_SUB_FOLD_CYCLE, *outer);
    return CycleLines(IDS_DIAGRAM_SUB_OUTER, *outer) + "\n" + Text(IDS_DIAGRAM_SUB_NO_INNER);
}

// The radius of the cycle a run of the subcritical form from r0 tends to,
// none for the origin.
std::optional<double> ReachedRadius(double a, double r0) {
    switch (core::SubcriticalDestinationOf(a, r0)) {
        case core::SubcriticalDestination::kOuterCycle: return core::OuterCycleOf(a)->radius;
        case core::SubcriticalDestination::kInnerCycle: return core::InnerCycleOf(a)->radius;
        case core::SubcriticalDestination::kOrigin: break;
    }
    return std::nullopt;
}

// The last run of the subcritical form, measured: see MeasuredText.
std::string SubcriticalMeasuredText(double a, double r0, const core::RunEnd& end, const core::MeasuredCycle* cycle) {
    const core::ModelKind model = core::ModelKind::kSubcritical;
    const core::SubcriticalDestination destination = core::SubcriticalDestinationOf(a, r0);
    if (const std::optional<double> radius = ReachedRadius(a, r0)) {
        const bool inner = destination == core::SubcriticalDestination::kInnerCycle;
        std::string text = Text(inner ? IDS_DIAGRAM_SUB_ON_INNER : IDS_DIAGRAM_SUB_TO_OUTER, {DiagramReal(a)}) + "\n";
        if (cycle != nullptr) {
            return text + Compared(IDS_DIAGRAM_SUB_AMPLITUDE, cycle->amplitude, *radius) + "\n" +
                   Compared(IDS_DIAGRAM_PERIOD, cycle->period, core::kCyclePeriod);
        }
        return text + Text(IDS_DIAGRAM_CYCLE_NONE) + "\n" + WhyNoTurns(end, r0) + "\n" + FinalRadius(model, a, r0, end);
    }
    // Into the origin: from inside the unstable cycle, or with none.
    const std::optional<core::SubcriticalCycle> inner = core::InnerCycleOf(a);
    std::string text =
        Text(IDS_DIAGRAM_DECAY, {DiagramReal(a)}) + "\n" +
        (inner ? Text(IDS_DIAGRAM_SUB_DECAY_INSIDE, {DiagramReal(inner->radius)}) : Text(IDS_DIAGRAM_DECAY_LAW)) +
        "\n" + FinalRadius(model, a, r0, end) + "\n";
    if (cycle != nullptr) return text + Compared(IDS_DIAGRAM_TURN, cycle->period, core::kCyclePeriod);
    return text + Text(IDS_DIAGRAM_TURN_NONE) + "\n" + WhyNoTurns(end, r0);
}

}  // namespace

std::string DiagramReal(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string LinearisationText(double a, core::ModelKind model) {
    const bool subcritical = model == core::ModelKind::kSubcritical;
    std::string text = Text(IDS_DIAGRAM_EQUILIBRIUM) + "\n";
    const core::Eigenvalue lambda = core::OriginEigenvalue(a);
    text += Text(IDS_DIAGRAM_EIGENVALUES, {DiagramReal(lambda.re)}) + "\n";
    switch (core::OriginType(a)) {
        case core::EquilibriumType::kStableFocus: text += Text(IDS_DIAGRAM_STABLE_FOCUS); break;
        case core::EquilibriumType::kWeakFocus:
            text += Text(subcritical ? IDS_DIAGRAM_SUB_WEAK_FOCUS : IDS_DIAGRAM_WEAK_FOCUS);
            break;
        case core::EquilibriumType::kUnstableFocus: text += Text(IDS_DIAGRAM_UNSTABLE_FOCUS); break;
    }
    text += "\n";
    if (subcritical) return text + SubcriticalCyclesText(a);
    if (const std::optional<core::LimitCycle> cycle = core::CycleOf(a)) {
        text += Text(IDS_DIAGRAM_CYCLE,
                     {DiagramReal(cycle->radius), DiagramReal(cycle->period), DiagramReal(cycle->multiplier)});
    } else {
        text += Text(IDS_DIAGRAM_NO_CYCLE);
    }
    return text;
}

std::string MeasuredText(std::span<const core::RunRecord> runs) {
    if (runs.empty()) return Text(IDS_DIAGRAM_LAST_RUN) + "\n" + Text(IDS_DIAGRAM_NO_RUN);
    const core::RunRecord& last = runs.back();
    if (!last.end) return MeasuringText();
    const core::RunEnd& end = *last.end;
    const double a = last.params.m_a;
    const double r0 = std::hypot(last.params.m_x0, last.params.m_y0);
    // The cycle counts only from a run that stayed finite.
    const core::MeasuredCycle* cycle = last.cycle && std::isfinite(end.radius) ? &*last.cycle : nullptr;
    if (last.params.m_model == core::ModelKind::kSubcritical) return SubcriticalMeasuredText(a, r0, end, cycle);

    const core::EquilibriumType type = core::OriginType(a);
    if (type == core::EquilibriumType::kUnstableFocus) {
        std::string text = Text(IDS_DIAGRAM_MEASURED, {DiagramReal(a)}) + "\n";
        if (cycle != nullptr) {
            const double radius = core::CycleOf(a)->radius;
            return text + Compared(IDS_DIAGRAM_AMPLITUDE, cycle->amplitude, radius) + "\n" +
                   Compared(IDS_DIAGRAM_PERIOD, cycle->period, core::kCyclePeriod);
        }
        // Not yet on the cycle: where the run got to, against the exact r(T).
        return text + Text(IDS_DIAGRAM_CYCLE_NONE) + "\n" + WhyNoTurns(end, r0) + "\n" +
               FinalRadius(core::ModelKind::kSupercritical, a, r0, end);
    }

    // Below the bifurcation and at it there is no cycle: the run decays to
    // the origin, exponentially for A < 0 and algebraically, slowly, at
    // A = 0, turning once per 2 pi all the while.
    const bool weak = type == core::EquilibriumType::kWeakFocus;
    std::string text = Text(IDS_DIAGRAM_DECAY, {DiagramReal(a)}) + "\n" +
                       Text(weak ? IDS_DIAGRAM_SLOW_DECAY_LAW : IDS_DIAGRAM_DECAY_LAW) + "\n" +
                       FinalRadius(core::ModelKind::kSupercritical, a, r0, end) + "\n";
    if (cycle != nullptr) return text + Compared(IDS_DIAGRAM_TURN, cycle->period, core::kCyclePeriod);
    return text + Text(IDS_DIAGRAM_TURN_NONE) + "\n" + WhyNoTurns(end, r0);
}

std::string MeasuringText() { return Text(IDS_DIAGRAM_LAST_RUN) + "\n" + Text(IDS_DIAGRAM_MEASURING); }

std::string LegendText(std::size_t number, const core::RunRecord& run) {
    const core::ParameterSet& p = run.params;
    const std::string n = std::to_string(number), x0 = DiagramReal(p.m_x0), y0 = DiagramReal(p.m_y0);
    if (p.m_model != core::ModelKind::kSubcritical) return Text(IDS_DIAGRAM_LEGEND_RUN, {n, x0, y0});
    const double r0 = std::hypot(p.m_x0, p.m_y0);
    const std::optional<double> radius = ReachedRadius(p.m_a, r0);
    const bool inner = core::SubcriticalDestinationOf(p.m_a, r0) == core::SubcriticalDestination::kInnerCycle;
    std::string text = Text(
        radius ? (inner ? IDS_DIAGRAM_SUB_LEGEND_INNER : IDS_DIAGRAM_SUB_LEGEND_OUTER) : IDS_DIAGRAM_SUB_LEGEND_ORIGIN,
        {n, x0, y0});
    if (!run.end) return text;
    const core::RunEnd& end = *run.end;
    const bool finite = std::isfinite(end.radius);
    if (radius) {
        const bool measured = run.cycle && finite;
        return text + "\n" +
               Text(IDS_DIAGRAM_SUB_LEGEND_AMPLITUDE,
                    {measured ? DiagramReal(run.cycle->amplitude) : "—", DiagramReal(*radius)});
    }
    const double exact = core::ExactRadius(p.m_model, p.m_a, r0, end.time);
    return text + "\n" +
           Text(IDS_DIAGRAM_SUB_LEGEND_RADIUS,
                {DiagramReal(end.time), finite ? DiagramReal(end.radius) : "—", DiagramReal(exact)});
}

}  // namespace form
