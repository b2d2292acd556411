/*
 * LessonReport builds a text report of "key=value" lines, all appended to one string in call
 * order. It writes the origin's linear data for p's A, then the cycles of p's model kind, then
 * each run's measured cycle, final radius and exact radius. Three PutLine overloads do the
 * writing: one for text, one for reals, and one for optional reals, which are written as "none"
 * when empty.
 */
#include "core/LessonReport.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/ExactRadius.h"
#include "core/Linearisation.h"
#include "core/MeasuredCycle.h"
#include "core/SubcriticalCycles.h"
#include "core/TrajectoryCsv.h"

namespace core {

namespace {

// Every overload ends here, so each key produces exactly one line ending in a newline.
void PutLine(std::string& out, std::string_view key, std::string_view value) {
    out.append(key);
    out.push_back('=');
    out.append(value);
    out.push_back('\n');
}

// The real in the runs' CSV form: std::to_chars's shortest text.
void PutLine(std::string& out, std::string_view key, double value) {
    char text[kMaxShortestRealLength];
    // Calling to_chars with no format writes the shortest text that reads back to the same double,
    // and its ptr marks where that text ends.
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    PutLine(out, key, std::string_view(text, static_cast<std::size_t>(end - text)));
}

void PutLine(std::string& out, std::string_view key, std::optional<double> value) {
    // An empty value still writes its key, so every key listed for the model appears whatever A
    // is.
    if (value) {
        PutLine(out, key, *value);
    } else {
        PutLine(out, key, std::string_view("none"));
    }
}

}  // namespace

std::string LessonReport(const ParameterSet& p, std::span<const RunRecord> runs) {
    std::string out;
    const bool subcritical = p.m_model == ModelKind::kSubcritical;
    // Only the subcritical form gets a model line, so a normal-form report begins with "a".
    if (subcritical) PutLine(out, "model", ModelName(p.m_model));
    const Eigenvalue eigenvalue = OriginEigenvalue(p.m_a);
    PutLine(out, "a", p.m_a);
    PutLine(out, "eigenvalue_re", eigenvalue.re);
    PutLine(out, "eigenvalue_im", eigenvalue.im);
    PutLine(out, "equilibrium", EquilibriumTypeName(OriginType(p.m_a)));
    if (subcritical) {
        const std::optional<SubcriticalCycle> outer = OuterCycleOf(p.m_a);
        // The inner cycle exists on a narrower range of A than the outer one, so for A > 0 its
        // lines read none while the outer cycle's lines hold numbers.
        const std::optional<SubcriticalCycle> inner = InnerCycleOf(p.m_a);
        PutLine(out, "cycle_radius", outer ? std::optional(outer->radius) : std::nullopt);
        PutLine(out, "cycle_period", outer ? std::optional(outer->period) : std::nullopt);
        PutLine(out, "cycle_multiplier", outer ? std::optional(outer->multiplier) : std::nullopt);
        PutLine(out, "unstable_cycle_radius", inner ? std::optional(inner->radius) : std::nullopt);
        PutLine(out, "unstable_cycle_multiplier", inner ? std::optional(inner->multiplier) : std::nullopt);
        PutLine(out, "fold_a", kFoldA);
    } else {
        const std::optional<LimitCycle> cycle = CycleOf(p.m_a);
        PutLine(out, "cycle_radius", cycle ? std::optional(cycle->radius) : std::nullopt);
        PutLine(out, "cycle_period", cycle ? std::optional(cycle->period) : std::nullopt);
        PutLine(out, "cycle_multiplier", cycle ? std::optional(cycle->multiplier) : std::nullopt);
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        // 24 characters hold any 64-bit size_t's up to 20 digits, and runs are numbered from 1 (k
        // + 1).
        char number[24];
        const char* numberEnd = std::to_chars(number, number + sizeof number, k + 1).ptr;
        PutLine(out, "run", std::string_view(number, static_cast<std::size_t>(numberEnd - number)));
        const std::optional<MeasuredCycle>& measured = runs[k].cycle;
        PutLine(out, "measured_amplitude", measured ? std::optional(measured->amplitude) : std::nullopt);
        PutLine(out, "measured_period", measured ? std::optional(measured->period) : std::nullopt);
        const std::optional<RunEnd>& end = runs[k].end;
        // The exact radius uses the run's own parameters, not p's, since a run may differ in model
        // or A. It starts from r0 = hypot(x0, y0) at the end's time (step times dt), so it matches
        // final_radius at that time.
        const ParameterSet& q = runs[k].params;
        PutLine(out, "final_radius", end ? std::optional(end->radius) : std::nullopt);
        PutLine(
            out, "exact_final_radius",
            end ? std::optional(ExactRadius(q.m_model, q.m_a, std::hypot(q.m_x0, q.m_y0), end->time)) : std::nullopt);
    }
    return out;
}

}  // namespace core
