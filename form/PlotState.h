#pragma once

#include <algorithm>
#include <vector>

#include "core/ParameterSet.h"
#include "core/PhaseMarker.h"
#include "core/RunLook.h"
#include "core/RunPalette.h"
#include "core/RunsCsv.h"

namespace form {

// Where a run starts: on plots it clears first (描画), or over the picture
// the plots show (a click in the phase plot).
enum class RunStart { OnClearedPlots, OverPicture };

// What the plots show beyond their pixels: the runs drawn since the last
// Clear or Draw, the marker the last of them left, whether a run is going
// on, and whether a run draws the direction field. The view owns it; the
// plot menus read it.
class PlotState {
public:
    const std::vector<core::RunRecord>& Runs() const { return m_runs; }
    bool Running() const { return m_running; }
    bool DirectionField() const { return m_directionField; }

    void SetDirectionField(bool on) { m_directionField = on; }
    // The plots were wiped: they show no run and no marker.
    void Clear() {
        m_runs.clear();
        m_marker.Forget();
        m_hasNullclines = false;
        m_hasDirectionField = false;
    }

    // The marker the last run left on the phase plot; the next run takes it
    // away before it draws.
    core::LeftMarker& LastMarker() { return m_marker; }

    // How a run that starts now looks at `scale` device pixels per pixel:
    // the backdrop (zero lines, nullclines, direction field) only on plots
    // that show no run, since drawing it again would cut earlier curves;
    // over a picture, the nullclines and the direction field it lacks go
    // under it. The curves take the colour of the run's place among the runs
    // shown, which is the number of runs before it (0, black, on cleared
    // plots), the order in which the CSV numbers them.
    core::RunLook LookOfRun(RunStart start, int scale) const {
        const bool cleared = start == RunStart::OnClearedPlots;
        return {.scale = std::clamp(scale, 1, core::kMaxRunScale),
                .backdrop = cleared || m_runs.empty(),
                .directionField = m_directionField,
                .curveColour = core::RunColour(cleared ? 0 : m_runs.size()),
                .hasNullclines = m_hasNullclines,
                .hasDirectionField = m_hasDirectionField};
    }

    // Marks a run as going on while it lives (input that arrives meanwhile
    // waits for its end), forgets the runs of plots it clears, and records
    // the run once it was drawn.
    class RunScope {
    public:
        RunScope(PlotState& state, RunStart start) : m_state(state) {
            if (start == RunStart::OnClearedPlots) m_state.Clear();
            m_state.m_running = true;
        }
        ~RunScope() { m_state.m_running = false; }
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

        // The run was drawn with these parameters at this speed, and with
        // it the nullclines they ask for and the direction field if on.
        void Drawn(const core::ParameterSet& p, int speed) {
            m_state.m_runs.push_back({p, speed});
            m_state.m_hasNullclines = m_state.m_hasNullclines || p.m_showNullclines == 1;
            m_state.m_hasDirectionField = m_state.m_hasDirectionField || m_state.m_directionField;
        }

    private:
        PlotState& m_state;
    };

private:
    std::vector<core::RunRecord> m_runs;
    core::LeftMarker m_marker;
    // Whether the plots' backdrop shows the nullclines, the direction field.
    bool m_hasNullclines = false;
    bool m_hasDirectionField = false;
    bool m_running = false;
    bool m_directionField = false;
};

}  // namespace form
