#pragma once

#include "surface/Colour.h"

namespace core {

// How a run looks beyond what the parameter set says.
//
// scale: device pixels per pixel of the form. A plot computed at K device
// pixels per pixel has K times the width and height, and the run draws its
// pens and its marker K times as large, so the picture is the K = 1 picture
// scaled, only sharper. At 1 every pixel is as it always was.
//
// backdrop: whether the run draws the zero lines, the nullclines (when the
// parameter set asks for them) and the direction field before tracing. A
// run drawn over an earlier one leaves them out: they are already there,
// and drawing them again would cut the earlier curves.
//
// directionField: short grey segments along (x', y') on a grid of the
// phase plot, drawn after the nullclines and before the trajectory.
//
// curveColour: the colour of the run's three curves (0x00BBGGRR); black,
// the form's, unless the run is one of several overlaid (RunColour).
//
// hasNullclines, hasDirectionField: over a picture (backdrop false),
// whether it shows the nullclines and the direction field already. What the
// run is asked for (the parameter set's nullclines, directionField) and the
// picture lacks is drawn under the picture, before the trajectory: only on
// the pixels that still show the white background, so earlier curves and
// the zero lines stay on top. Both true, the default, a run over a picture
// draws no backdrop at all.
struct RunLook {
    int scale = 1;
    bool backdrop = true;
    bool directionField = false;
    surface::Colour curveColour = surface::kBlack;
    bool hasNullclines = true;
    bool hasDirectionField = true;

    // Whether a run that looks like this draws the nullclines, `asked`
    // being what its parameter set says.
    bool DrawsNullclines(bool asked) const { return asked && (backdrop || !hasNullclines); }
    bool DrawsDirectionField() const { return directionField && (backdrop || !hasDirectionField); }
};

inline constexpr int kMaxRunScale = 8;

// The light grey of the direction field (0x00BBGGRR).
inline constexpr surface::Colour kDirectionFieldGrey = 0xC0C0C0u;

}  // namespace core
