/*
 * Draws the runs a PlotRuns holds as vector shapes for one of the three plots, and encodes that
 * drawing as a picture. DrawPlotVectors measures all three plot controls in device pixels, because
 * core::DrawRunVectors lays out the x(t), y(t) and phase plots together. It then sends the chosen
 * plot's output to the caller's canvas and the other two to a canvas that drops everything.
 * EncodePlotVectors gives the picture the plot's title and device size, and the platform encoder
 * calls DrawPlotVectors on its own canvas.
 */
#include "form/PlotVectors.h"

#include "core/RunVectors.h"
#include "platform/PlotInput.h"
#include "platform/VectorPictures.h"
#include "platform/Wnd.h"
#include "res/resource.h"

namespace form {

namespace {

// A canvas for the plots that the picture does not show.
class Unseen final : public surface::Canvas {
public:
    // Each override ignores its arguments, so the two plots that were not asked for are laid out
    // in full but leave no mark anywhere.
    void Polyline(std::span<const surface::RealPoint>, double, surface::Colour, surface::LineEnds) override {}
    void FillRect(double, double, double, double, surface::Colour) override {}
    void FillPolygon(std::span<const surface::RealPoint>, surface::Colour) override {}
    void Disc(double, double, double, surface::Colour) override {}
    void Text(double, double, double, double, std::string_view, surface::Colour) override {}
};

const char* PlotTitle(int plotId) {
    switch (plotId) {
        case IDC_PLOT_X: return "x(t)";
        case IDC_PLOT_Y: return "y(t)";
        case IDC_PLOT_PHASE: return "phase plane";
        // Any id other than the three plots yields null, which EncodePlotVectors turns into a
        // false result before any encoding starts.
        default: return nullptr;
    }
}

}  // namespace

void DrawPlotVectors(const platform::CWnd& form, const PlotRuns& plots, int plotId, surface::Canvas& canvas) {
    core::PlotSizes sizes;
    const auto size = [&form](int id, int& width, int& height) {
        const platform::CRect r = platform::PlotDeviceRect(form.GetDlgItem(id));
        width = r.Width();
        height = r.Height();
    };
    size(IDC_PLOT_X, sizes.xPlotWidth, sizes.xPlotHeight);
    size(IDC_PLOT_Y, sizes.yPlotWidth, sizes.yPlotHeight);
    size(IDC_PLOT_PHASE, sizes.phaseWidth, sizes.phaseHeight);
    // The scale comes from LookOfRun because that is the plots' scale clamped to 1 to
    // core::kMaxRunScale, as runs draw with it. The direction field follows what the backdrop
    // actually shows, not the switch for the next run.
    const core::VectorLook look{.scale = plots.LookOfRun(RunStart::kOverPicture).scale,
                                .directionField = plots.ShowsDirectionField()};
    Unseen unseen;
    surface::Canvas& x = plotId == IDC_PLOT_X ? canvas : unseen;
    surface::Canvas& y = plotId == IDC_PLOT_Y ? canvas : unseen;
    surface::Canvas& phase = plotId == IDC_PLOT_PHASE ? canvas : unseen;
    core::DrawRunVectors(plots.Runs(), sizes, look, x, y, phase);
}

bool EncodePlotVectors(const platform::CWnd& form, const PlotRuns& plots, int plotId, std::string_view format,
                       std::string& bytes) {
    const char* title = PlotTitle(plotId);
    if (title == nullptr) return false;
    const platform::CRect r = platform::PlotDeviceRect(form.GetDlgItem(plotId));
    return platform::EncodeCanvasPicture(
        format, r.Width(), r.Height(), title,
        [&](surface::Canvas& canvas) { DrawPlotVectors(form, plots, plotId, canvas); }, bytes);
}

}  // namespace form
