#pragma once

#include <functional>
#include <memory>
#include <string>

#include "animation/Encoder.h"
#include "form/PlotRuns.h"
#include "recording/RunAnimation.h"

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

    // The outcome of `animation` once its recording returned `made`: done,
    // cancelled by the user, or failed with the animation's reason.
    void Ended(bool made, const recording::RunAnimation& animation) {
        if (made) {
            outcome = Outcome::kDone;
        } else if (!animation.Cancelled()) {
            outcome = Outcome::kFailed;
            error = animation.Error();
        }
    }
};
// Makes the animation of the runs plot `plotId` shows, in `format`.
using PlotAnimator = std::function<Recording(int plotId, animation::Format format)>;

// Gives each plot of `view` its context menu: copy its picture to the
// clipboard, save it as a picture file (PNG, or the format its name's
// extension names, as --render writes), save it as vectors (SVG, or PDF by
// the name, drawn from the runs `plots` shows as --render draws them),
// save its runs as an animation
// (GIF or WebP by the name's extension, made by `animate`; one that would
// pass the command line's frame limit is refused in a box), save the data
// of the runs `plots` shows as CSV; the phase plot's menu also switches
// the direction field, by sending ID_VIEW_DIRECTION_FIELD to `view`. The
// save dialogs offer a name (x.png, y.png, phase.png, x.svg …, x.gif …,
// runs.csv)
// in the folder of the file last saved from them. A save never waits: a
// FIFO without a reader is refused. Both must outlive the plots; once the
// form exists.
void AttachPlotMenus(platform::CWnd& view, const PlotRuns& plots, PlotAnimator animate);

// The save dialogs of pictures: pixels (PNG offered) or vectors (SVG
// offered, PDF by the name).
enum class PictureKind { kRaster, kVector };

// The diagram window's diagram: what its context menu and buttons offer.
// Copies its picture to the clipboard, saves it as a picture file (offered
// as diagram.png) or as vectors (diagram.svg, drawn as --render draws it),
// saves the diagram's data (the CSV `data` yields, offered as diagram.csv),
// or saves an animation of it (diagram.gif, made by `animate` with the
// diagram's id). The save dialogs remember their
// folder as the plots' do.
class DiagramSaves {
public:
    using Data = std::function<std::string()>;

    DiagramSaves(platform::CWnd& window, platform::CWnd* diagram, Data data, PlotAnimator animate);
    ~DiagramSaves();

    void Copy() const;
    void SavePicture();
    // Saves it as SVG or PDF, by the name's extension, drawn as vectors.
    void SaveVectors();
    void SaveData();
    void SaveAnimation();
    // Gives the diagram its context menu with the five.
    void AttachMenu();

private:
    struct Folder;

    void SaveDiagramPicture(PictureKind kind);

    platform::CWnd& m_window;
    platform::CWnd* m_diagram;
    Data m_data;
    PlotAnimator m_animate;
    std::unique_ptr<Folder> m_folder;
};

}  // namespace form
