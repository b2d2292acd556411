#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Wnd.h"

class QImage;

namespace platform {

class CFormView;

// Taking pictures out of the window: a plot's to the clipboard or a PNG
// file, a plot's or the form's as encoded bytes, and writing the program's
// pictures and data to a file the user names.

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

// Takes a file's bytes in pieces; false when it could not take one.
using ChunkSink = std::function<bool(std::string_view)>;
// Hands a file's bytes to its sink in pieces; false when the sink refused one.
using ContentWriter = std::function<bool(const ChunkSink& sink)>;

// Writes a file as OutputTarget does (a regular file whole or not at all,
// a device or a pipe in place, never replaced), its bytes from `write`. On
// failure `error` holds the system's reason.
bool SaveToFile(const std::string& path, const ContentWriter& write, std::string& error);

// Writes the plot's picture as a PNG file, as SaveToFile writes.
bool SavePlotPng(CWnd* plot, const std::string& path, std::string& error);

// The picture of a plot (its raster, at its device pixels) or of a form (as
// the window shows it) encoded in a format Qt writes ("PNG", "JPEG", "BMP",
// "PPM"); false when there is no picture or no writer for the format.
bool EncodePlotPicture(CWnd* plot, std::string_view format, std::string& bytes);
bool EncodeFormPicture(const CFormView& view, std::string_view format, std::string& bytes);
// The picture of a window's client area as the screen shows it (a dialog).
bool EncodeWindowPicture(const CWnd& window, std::string_view format, std::string& bytes);

}  // namespace platform
