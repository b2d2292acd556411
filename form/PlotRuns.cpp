#include "form/PlotRuns.h"

#include <algorithm>
#include <utility>

#include "core/BifurcationDiagram.h"
#include "core/DrawRun.h"
#include "core/MeasuredCycle.h"
#include "core/Model.h"
#include "core/RunPalette.h"
#include "core/RunSystem.h"
#include "platform/Dc.h"

namespace form {

namespace {

Opening OpeningFor(RunStart start) { return start == RunStart::kOnClearedPlots ? Opening::kWipe : Opening::kKeep; }

}  // namespace

std::size_t PlotRuns::Listen(Listener changed) {
    m_listeners.emplace_back(m_nextKey, std::move(changed));
    return m_nextKey++;
}

void PlotRuns::Unlisten(std::size_t key) {
    std::erase_if(m_listeners, [key](const auto& listener) { return listener.first == key; });
}

void PlotRuns::Changed() {
    for (const auto& listener : m_listeners) listener.second();
}

void PlotRuns::Forget() {
    m_runs.clear();
    m_marker.Forget();
    m_hasNullclines = false;
    m_hasDirectionField = false;
}

// The backdrop (zero lines, nullclines, direction field) only on plots that
// show no run, since drawing it again would cut earlier curves; over a
// picture, the nullclines and the direction field it lacks go under it.
// The curves take the colour of the run's place among the runs shown, which
// is the number of runs before it (0, black, on cleared plots), the order
// in which the CSV numbers them.
core::RunLook PlotRuns::LookOfRun(RunStart start) const {
    const bool cleared = start == RunStart::kOnClearedPlots;
    return {.scale = std::clamp(m_plots.Scale(), 1, core::kMaxRunScale),
            .backdrop = cleared || m_runs.empty(),
            .directionField = m_directionField,
            .curveColour = core::RunColour(cleared ? 0 : m_runs.size()),
            .hasNullclines = m_hasNullclines,
            .hasDirectionField = m_hasDirectionField};
}

bool PlotRuns::Draw(RunStart start, const RunSource& source, core::MessageSink& sink, pacing::Pace& pace) {
    if (m_running) return false;
    if (start == RunStart::kOnClearedPlots) m_trail.clear();
    const bool drawn = DrawOne(start, source, sink, pace, true);
    Changed();
    return drawn;
}

bool PlotRuns::DrawOne(RunStart start, const RunSource& source, core::MessageSink& sink, pacing::Pace& pace,
                       bool announce) {
    if (start == RunStart::kOnClearedPlots) Forget();
    const core::RunLook look = LookOfRun(start);
    // Input that arrives meanwhile waits for the run's end.
    m_running = true;
    bool drawn = false;
    m_plots.Open(OpeningFor(start), [&](platform::CDC& x, platform::CDC& y, platform::CDC& phase) {
        // The run's pens live as long as `run`; its end selects the previous
        // pens back before the contexts are closed.
        core::DrawRun<platform::CDC> run(x, y, phase, look, m_marker);
        const core::RunRecord r = source();
        if (announce) {
            m_drawing = r;
            Changed();
        }
        core::RunMeasures measures;
        core::WithRunSystem(r.params, [&]<core::PlanarSystem System>(const System& system) {
            core::CycleMeasuringPace<pacing::Pace, System> measuring(pace, system, r.params, r.speed);
            drawn = run.Execute(r.params, r.speed, sink, measuring);
            if (drawn) measures = {measuring.Result(), measuring.End()};
        });
        if (!drawn) return;
        m_runs.push_back({r.params, r.speed, measures.cycle, measures.end});
        m_hasNullclines = m_hasNullclines || r.params.m_showNullclines == 1;
        m_hasDirectionField = m_hasDirectionField || m_directionField;
    });
    m_running = false;
    m_drawing.reset();
    return drawn;
}

void PlotRuns::Clear() {
    m_plots.Open(Opening::kWipe, [](platform::CDC&, platform::CDC&, platform::CDC&) {});
    Forget();
    m_trail.clear();
    Changed();
}

void PlotRuns::DrawAgain(std::vector<core::RunRecord> runs, core::MessageSink& sink, pacing::Pace& pace) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const core::RunRecord& r = runs[i];
        DrawOne(
            i == 0 ? RunStart::kOnClearedPlots : RunStart::kOverPicture, [&r] { return r; }, sink, pace);
    }
    Changed();
}

void PlotRuns::Redraw(const core::RunRecord& form, core::MessageSink& sink, pacing::Pace& pace) {
    if (m_running) return;
    if (m_runs.empty()) {
        DrawAgain({form}, sink, pace);
        return;
    }
    const bool sameModel = m_runs.front().params.m_model == form.params.m_model;
    if (!sameModel) m_trail.clear();
    if (m_follow && sameModel) {
        const std::vector<core::DiagramDot> before = core::DiagramDots(m_runs);
        m_trail.insert(m_trail.end(), before.begin(), before.end());
    }
    std::vector<core::RunRecord> runs = m_runs;
    for (core::RunRecord& r : runs) {
        r.params.m_a = form.params.m_a;
        r.params.m_model = form.params.m_model;
        if (m_follow && r.end) {
            r.params.m_x0 = r.end->x;
            r.params.m_y0 = r.end->y;
        }
    }
    DrawAgain(std::move(runs), sink, pace);
}

void PlotRuns::Replay(core::MessageSink& sink, pacing::Pace& pace) {
    if (m_running) return;
    DrawAgain(m_runs, sink, pace);
}

std::chrono::microseconds PlotRuns::PlannedTime(std::span<const core::RunRecord> runs,
                                                const pacing::RunTiming& timing) {
    std::chrono::microseconds total{0};
    // Each run looks as LookOfRun makes it look when they are drawn one
    // after the other from cleared plots.
    bool hasNullclines = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const core::ParameterSet& p = runs[i].params;
        const core::RunLook look{.backdrop = i == 0, .hasNullclines = hasNullclines};
        if (look.DrawsNullclines(p.m_showNullclines == 1)) total += timing.Nullclines();
        hasNullclines = hasNullclines || p.m_showNullclines == 1;
        total += timing.Steps(core::StepCount(std::clamp(runs[i].speed, core::kMinSpeed, core::kMaxSpeed)));
    }
    return total;
}

}  // namespace form
