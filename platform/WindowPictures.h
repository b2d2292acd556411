#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Wnd.h"

class QImage;

namespace platform {

class CFormView;

// The pictures of the window's parts: a plot's (its raster), the form's or
// a window's (as the screen shows it), as pixels, encoded by the toolkit's
// image writers, or put on the clipboard.

// The plot's picture at its device pixels (its raster), as an opaque RGB
// image; a null image for a window that is not a plot control.
QImage PlotImage(CWnd* plot);

// Puts the plot's picture on the clipboard.
void CopyPlotToClipboard(CWnd* plot);

// The format of a picture named `name`, from its extension (png, jpg, jpeg,
// bmp, ppm, svg, pdf, in any case): "PNG", "JPEG", "BMP" or "PPM", which
// Qt's image writers write, or the vector formats "SVG" and "PDF"
// (VectorPictures.h); PNG for a name without one ("-", /dev/stdout); null
// for any other extension.
const char* PictureFormat(std::string_view name);

// The picture of a plot (its raster, at its device pixels) or of a form (as
// the window shows it) encoded in a format Qt writes ("PNG", "JPEG", "BMP",
// "PPM"); false when there is no picture or no writer for the format. A
// form or a window is also written as vectors ("SVG", "PDF"): its widgets'
// own painting, its plots' vector drawings (PlotWidget::SetVectorDrawing).
bool EncodePlotPicture(CWnd* plot, std::string_view format, std::string& bytes);
// The plot's vector drawing (PlotWidget::SetVectorDrawing) as a picture of
// the raster's size in a vector format ("SVG", "PDF") titled `title`;
// false for a plot without one.
bool EncodePlotVectors(CWnd* plot, std::string_view format, std::string_view title, std::string& bytes);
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
