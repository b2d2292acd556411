#include "res/Icons.h"

#include "res/resource.h"

// Each .xpm file defines one static array of lines.
#include "res/icons/AppIcon16.xpm"
#include "res/icons/AppIcon32.xpm"
#include "res/icons/DocumentIcon16.xpm"
#include "res/icons/DocumentIcon32.xpm"

namespace res {
namespace {

// The application icon shows a phase portrait: axes, a trajectory winding
// out to the limit cycle. The document icon is a page with the cycle on it.
constexpr platform::IconImage kIcons[] = {
    {IDR_MAIN, 32, kAppIcon32Xpm},
    {IDR_MAIN, 16, kAppIcon16Xpm},
    {IDI_DOCUMENT, 32, kDocumentIcon32Xpm},
    {IDI_DOCUMENT, 16, kDocumentIcon16Xpm},
};

}  // namespace

std::span<const platform::IconImage> Icons() { return kIcons; }

}  // namespace res
