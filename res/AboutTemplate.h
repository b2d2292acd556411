#pragma once

#include "platform/ResourceTypes.h"

namespace res {

// The modal About box (IDD_ABOUT): application icon, name and version,
// copyright line and an OK button.
const platform::DialogTemplate& AboutTemplate();

}  // namespace res
