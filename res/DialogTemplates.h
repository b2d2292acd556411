#pragma once

#include "platform/ResourceTypes.h"

namespace res {

// The dialog template with the given id (IDD_ABOUT, IDD_FORM), or nullptr
// when the program has none by that id.
const platform::DialogTemplate* FindDialogTemplate(int id);

}  // namespace res
