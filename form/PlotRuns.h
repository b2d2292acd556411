#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/DiagramDot.h"
#include "core/ParameterSet.h"
#include "core/PhaseMarker.h"
#include "core/RangeChecks.h"
#include "core/RunLook.h"
#include "core/RunRecord.h"
#include "pacing/Pace.h"

namespace platform {
class CDC;
}

namespace form {

// Where a run starts: on plots it clears first (描画), or over the picture
// the plots show (a click in the phase plot).
enum class RunStart { kOnClearedPlots, kOverPicture };

// What opening the plots does to their pictures.
enum class Opening { kWipe, kKeep };

// The three plots runs are drawn into: the form's controls, or rasters.
class PlotTargets {
public:
    using Draw = std::function<void(platform::CDC& x, platform::CDC& y, platform::CDC& phase)>;

    virtual ~PlotTargets() = default;
    // Opens a drawing context on each plot (x(t), y(t), phase, in that
    // order; wiped to white as it opens for kWipe), calls `draw` with them
    // and closes them in reverse order.
    virtual void Open(Opening opening, const Draw& draw) = 0;
    // Device pixels per pixel of the plots: the scale of a run's pens and
    // marker.
    virtual int Scale() const = 0;
};

// The one home of the runs the plots show: which runs they show (each with
// its measured cycle), the marker the last one left, the backdrop they
// show, whether a run is going on, whether runs draw the direction
// field, and whether redrawn runs follow their previous ends (with the
// trail of amplitudes that leaves). Every run reaches the plots through it, at a pace its caller
// passes (on the screen, instant, recorded); whoever shows the runs
// elsewhere (the diagram window) listens to its changes.
class PlotRuns {
public:
    // What a run draws: read once its plots are open, so that what they
    // hold is on screen before any message of the reading shows.
    using RunSource = std::function<core::RunRecord()>;
    using Listener = std::function<void()>;

    explicit PlotRuns(PlotTargets& plots) : m_plots(plots) {}
    PlotRuns(const PlotRuns&) = delete;
    PlotRuns& operator=(const PlotRuns&) = delete;

    const std::vector<core::RunRecord>& Runs() const { return m_runs; }
    bool Running() const { return m_running; }
    // The run a Draw is drawing, from its start to its end; none otherwise.
    const std::optional<core::RunRecord>& Drawing() const { return m_drawing; }
    bool DirectionField() const { return m_directionField; }
    // Whether the plots' backdrop shows the direction field.
    bool ShowsDirectionField() const { return m_hasDirectionField; }
    void SetDirectionField(bool on) { m_directionField = on; }
    // Following: a redraw starts each run where its previous drawing ended,
    // so that a slow sweep of A follows the attractor a run is on, and each
    // redraw leaves the runs' amplitudes before it on the trail.
    bool Following() const { return m_follow; }
    void SetFollowing(bool on) { m_follow = on; }
    // The amplitudes the runs had before each redraw while following, in
    // that order: one dot per run and redraw, at the run's A and measured
    // amplitude, in the run's colour (a run without a measured cycle leaves
    // none). Emptied by a Draw on cleared plots, by Clear, and by a redraw
    // that changes the model.
    const std::vector<core::DiagramDot>& Trail() const { return m_trail; }

    // `changed` is called after each change of what the plots show (a run
    // drawn or refused, the plots cleared, the runs redrawn), once the
    // plots show it, and when a Draw's run starts (Drawing() tells which).
    // Yields the key that Unlisten takes.
    std::size_t Listen(Listener changed);
    void Unlisten(std::size_t key);

    // One run from `source` on cleared plots or over the picture, at `pace`.
    // Failed range checks go to `sink`, and nothing is drawn. Yields whether
    // the run was drawn; nothing happens while a run is going on.
    bool Draw(RunStart start, const RunSource& source, core::MessageSink& sink, pacing::Pace& pace);
    // Wipes the plots: they show no run and no marker.
    void Clear();
    // Draws every run the plots show once more with the A and the model of
    // `form` (`form` itself when they show none), from their starts (their
    // ends when following) and at their speeds, the first on cleared plots;
    // each run is measured anew.
    void Redraw(const core::RunRecord& form, core::MessageSink& sink, pacing::Pace& pace);
    // Draws every run the plots show once more as it was: for a recording.
    void Replay(core::MessageSink& sink, pacing::Pace& pace);

    // How long drawing `runs` one after the other from cleared plots takes
    // at `timing` (the nullclines of each run that draws them, and its
    // steps): the length of their animation (recording::RunRecorder).
    static std::chrono::microseconds PlannedTime(std::span<const core::RunRecord> runs,
                                                 const pacing::RunTiming& timing);

    // How a run that starts now looks: the backdrop only on plots that show
    // no run, the scale of the plots (1 to core::kMaxRunScale), the
    // direction field as switched, and the colour of the run's place among
    // the runs shown.
    core::RunLook LookOfRun(RunStart start) const;

private:
    // `announce`: the listeners hear of the run as it starts.
    bool DrawOne(RunStart start, const RunSource& source, core::MessageSink& sink, pacing::Pace& pace,
                 bool announce = false);
    // Draws `runs` again, the first on cleared plots.
    void DrawAgain(std::vector<core::RunRecord> runs, core::MessageSink& sink, pacing::Pace& pace);
    void Forget();
    void Changed();

    PlotTargets& m_plots;
    std::vector<core::RunRecord> m_runs;
    core::LeftMarker m_marker;
    // Whether the plots' backdrop shows the nullclines, the direction field.
    bool m_hasNullclines = false;
    bool m_hasDirectionField = false;
    bool m_running = false;
    std::optional<core::RunRecord> m_drawing;
    bool m_directionField = false;
    bool m_follow = false;
    std::vector<core::DiagramDot> m_trail;
    std::vector<std::pair<std::size_t, Listener>> m_listeners;
    std::size_t m_nextKey = 0;
};

}  // namespace form
