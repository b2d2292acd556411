#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace platform {

// A widget and its visible children as one SVG picture of the widget's
// size times `ratio` pixels, each widget's painting cut off at its own
// rectangle as the screen cuts it (a label's text that runs past its box
// stays hidden). Qt's SVG generator keeps no clip, so each widget is
// painted into an SVG of its own and placed in a nested <svg> element of
// its size, which a reader clips; children nest inside their parent's,
// in the order the screen paints them. Titled `title`. False when a
// widget cannot be painted.
bool EncodeWidgetSvg(QWidget& widget, double ratio, std::string_view title, std::string& bytes);

}  // namespace platform
