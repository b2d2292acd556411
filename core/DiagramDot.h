#pragma once

#include "surface/Colour.h"

namespace core {

// A run's dot on the bifurcation diagram: its A, its measured amplitude and
// its colour (0x00BBGGRR).
struct DiagramDot {
    double a = 0.0;
    double amplitude = 0.0;
    surface::Colour colour = surface::kBlack;
};

}  // namespace core
