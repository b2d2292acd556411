#pragma once

#include <functional>
#include <string>

#include "animation/Encoder.h"
#include "form/PlotRuns.h"

namespace platform {
class CWnd;
}

namespace form {

// How an animation of a plot ended: made (its file's bytes), cancelled,
// failed (and why), or refused before the run because its frames (so many)
// would pass recording::kMaxRunFrames.
struct Recording {
    enum class Outcome { kDone, kCancelled, kFailed, kTooLong };
    Outcome outcome = Outcome::kCancelled;
    std::string bytes;
    std::string error;
    long long frames = 0;
};
// Makes the animation of the runs plot `plotId` shows, in `format`.
using PlotAnimator = std::function<Recording(int plotId, animation::Format format)>;

// Gives each plot of `view` its context menu: copy its picture to the
// clipboard, save it as a picture file (PNG, or the format its name's
// extension names, as --render writes), save its runs as an animation
// (GIF or WebP by the name's extension, made by `animate`; one that would
// pass the command line's frame limit is refused in a box), save the data
// of the runs `plots` shows as CSV; the phase plot's menu also switches
// the direction field, by sending ID_VIEW_DIRECTION_FIELD to `view`. The
// save dialogs offer a name (x.png, y.png, phase.png, x.gif …, runs.csv)
// in the folder of the file last saved from them. A save never waits: a
// FIFO without a reader is refused. Both must outlive the plots; once the
// form exists.
void AttachPlotMenus(platform::CWnd& view, const PlotRuns& plots, PlotAnimator animate);

}  // namespace form
