#pragma once

#include "form/PlotState.h"

namespace platform {
class CWnd;
}

namespace form {

// Gives each plot of `view` its context menu: copy its picture to the
// clipboard, save it as a picture file (PNG, or the format its name's
// extension names, as --render writes), save the data of the runs `plots`
// shows as CSV; the phase plot's menu also switches the direction field,
// by sending ID_VIEW_DIRECTION_FIELD to `view`. The save dialogs offer a
// name (x.png, y.png, phase.png, runs.csv) in the folder of the file last
// saved from them. A save never waits: a FIFO without a reader is refused.
// Both must outlive the plots; once the form exists.
void AttachPlotMenus(platform::CWnd& view, const PlotState& plots);

}  // namespace form
