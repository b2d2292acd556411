#pragma once

#include <vector>

#include "core/RunLook.h"
#include "core/RunsCsv.h"
#include "platform/Wnd.h"

class CQuorvel01View;

// What the plots offer beyond a Draw: a click in the phase plot starts a run
// from the point under the mouse over what the plots show; each plot's
// context menu copies or saves its picture and saves the data of the runs it
// shows; the phase plot's menu switches the direction field. It keeps the
// runs the plots show (since the last Clear or Draw) and whether a run is
// going on.
class PlotCommands {
public:
    explicit PlotCommands(CQuorvel01View& view) : m_view(view) {}
    PlotCommands(const PlotCommands&) = delete;
    PlotCommands& operator=(const PlotCommands&) = delete;

    // Gives the plots their click, menus and tooltip; once the form exists.
    void Attach();

    // The look of a run: pens and marker at the plots' device scale; the
    // backdrop when the run starts on cleared plots or on plots that show no
    // run yet.
    core::RunLook Look(bool cleared) const;

    // Marks a run as going on while it lives; clicks do nothing meanwhile.
    class RunningScope {
    public:
        explicit RunningScope(PlotCommands& c) : m_c(c) { m_c.m_running = true; }
        ~RunningScope() { m_c.m_running = false; }
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;

    private:
        PlotCommands& m_c;
    };
    bool Running() const { return m_running; }

    void ForgetRuns() { m_runs.clear(); }
    void RememberRun(const core::ParameterSet& p, int speed) { m_runs.push_back({p, speed}); }
    const std::vector<core::RunRecord>& Runs() const { return m_runs; }

    bool DirectionField() const { return m_directionField; }
    void SetDirectionField(bool on) { m_directionField = on; }

    // A left click on raster pixel `pixel` of the phase plot.
    void OnPhaseClick(platform::CPoint pixel);

private:
    void SavePicture(int plotId);
    void SaveData();

    CQuorvel01View& m_view;
    std::vector<core::RunRecord> m_runs;
    bool m_running = false;
    bool m_directionField = false;
};
