#pragma once

#include <string>

#include "output/OutputTarget.h"

namespace platform {
class CWnd;
}

namespace form {

// Writes the plot's picture in `format` (as platform::PictureFormat names
// it) to `path`, as output::SaveToFile writes: whole or not at all, never
// waiting for a reader. On failure `failure` says why.
bool SavePlotPicture(platform::CWnd* plot, const std::string& path, const char* format, output::OutputFailure& failure);

}  // namespace form
