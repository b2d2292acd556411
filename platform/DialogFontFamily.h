#pragma once

namespace platform {

// The face the dialog font asks for (Debian's fonts-ipafont-gothic). When it
// is missing, fontconfig substitutes another face that has Japanese glyphs.
inline constexpr const char* kDialogFontFamily = "IPAPGothic";

}  // namespace platform
