#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Wnd.h"

class QImage;

namespace platform {

// Taking a plot's picture out of the window: to the clipboard or a PNG file,
// and writing the program's text to a file the user names.

// The plot's picture at its device pixels (its raster), as an opaque RGB
// image; a null image for a window that is not a plot control.
QImage PlotImage(CWnd* plot);

// Puts the plot's picture on the clipboard.
void CopyPlotToClipboard(CWnd* plot);

// Asks for the name of a file to write, in the toolkit's save dialog over
// `parent`'s window, which asks before replacing a file. `filter` is the
// dialog's filter ("PNG 画像 (*.png)"); `suffix` (without a dot) is added
// to a name that has none. Nothing when the user cancels.
std::optional<std::string> AskSaveFileName(CWnd* parent, std::string_view caption, std::string_view filter,
                                           std::string_view suffix);

// Writes a file whole or not at all: `write` hands the text to its sink in
// pieces and yields false when the sink refused one. On failure `error`
// holds the system's reason.
using TextWriter = std::function<bool(const std::function<bool(std::string_view)>& sink)>;
bool SaveTextFile(const std::string& path, const TextWriter& write, std::string& error);

// Writes the plot's picture as a PNG file, whole or not at all.
bool SavePlotPng(CWnd* plot, const std::string& path, std::string& error);

}  // namespace platform
