#pragma once

#include "platform/ResourceTypes.h"

namespace res {

// The main window's form (IDD_FORM): the three plots, their range fields,
// the equation and its parameters, and the buttons, in tab order.
const platform::DialogTemplate& FormTemplate();

}  // namespace res
