#pragma once

#include <string>
#include <string_view>

#include "form/PlotRuns.h"
#include "surface/Canvas.h"

namespace platform {
class CWnd;
}

namespace form {

// The vector picture (SVG or PDF, as platform::PictureFormat names them)
// of the plot `plotId` of `form` (IDC_PLOT_X, IDC_PLOT_Y, IDC_PLOT_PHASE)
// with the runs `plots` shows, drawn from their states
// (core::DrawRunVectors) at the size of the plot's raster. False for
// another plot or format.
// Draws the same on `canvas`, a canvas of the plot raster's size.
void DrawPlotVectors(const platform::CWnd& form, const PlotRuns& plots, int plotId, surface::Canvas& canvas);

bool EncodePlotVectors(const platform::CWnd& form, const PlotRuns& plots, int plotId, std::string_view format,
                       std::string& bytes);

}  // namespace form
