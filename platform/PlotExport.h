#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Wnd.h"

class QImage;

namespace platform {

class CFormView;

// Taking pictures out of the window: a plot's to the clipboard, a plot's,
// the form's or a window's as encoded bytes or as pixels, and the name of a
// file to write them to, asked in the toolkit's save dialog.

// The plot's picture at its device pixels (its raster), as an opaque RGB
// image; a null image for a window that is not a plot control.
QImage PlotImage(CWnd* plot);

// Puts the plot's picture on the clipboard.
void CopyPlotToClipboard(CWnd* plot);

// Asks for the name of a file to write, in the toolkit's save dialog over
// `parent`'s window, which asks before replacing a file. `filter` is the
// dialog's filter ("PNG 画像 (*.png)"); `suffix` (without a dot) is added
// to a name that has none. The dialog opens in `folder` with
// `suggestedName` filled in. Nothing when the user cancels.
std::optional<std::string> AskSaveFileName(CWnd* parent, std::string_view caption, std::string_view filter,
                                           std::string_view suffix, const std::string& folder,
                                           std::string_view suggestedName);

// The format Qt writes for a picture named `name`, from its extension (png,
// jpg, jpeg, bmp, ppm, in any case): "PNG", "JPEG", "BMP" or "PPM"; PNG for
// a name without one ("-", /dev/stdout); null for any other extension.
const char* PictureFormat(std::string_view name);

// The picture of a plot (its raster, at its device pixels) or of a form (as
// the window shows it) encoded in a format Qt writes ("PNG", "JPEG", "BMP",
// "PPM"); false when there is no picture or no writer for the format.
bool EncodePlotPicture(CWnd* plot, std::string_view format, std::string& bytes);
bool EncodeFormPicture(const CFormView& view, std::string_view format, std::string& bytes);
// The picture of a window's client area as the screen shows it (a dialog).
bool EncodeWindowPicture(const CWnd& window, std::string_view format, std::string& bytes);

// A picture's pixels as values 0xFFRRGGBB, row after row without padding:
// what the encoders above are given, for frames of an animation.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
// Copies the picture of a plot, a form or a window, as the encoders above
// take it, into `picture` (reusing its storage); false when there is none.
bool GrabPlotPicture(CWnd* plot, Picture& picture);
bool GrabFormPicture(const CFormView& view, Picture& picture);
bool GrabWindowPicture(const CWnd& window, Picture& picture);

}  // namespace platform
