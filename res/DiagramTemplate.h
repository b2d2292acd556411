#pragma once

#include "platform/ResourceTypes.h"

namespace res {

// The modeless diagram window (IDD_BIFURCATION): the bifurcation diagram
// with the slider for A under it, and beside them the linearisation, the
// measured cycle of the last run and the legend of the runs' colours.
const platform::DialogTemplate& DiagramTemplate();

}  // namespace res
