#pragma once

#include "platform/ResourceModule.h"

namespace res {

// The program's resources as one module for the framework: the string
// table, the About and form templates, the menu bar, the icons, the version
// and the command line's help. The program registers it with
// platform::AfxSetResourceModule before the framework needs any of it.
const platform::ResourceModule& ProgramResources();

}  // namespace res
