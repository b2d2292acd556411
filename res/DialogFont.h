#pragma once

namespace res {

// The font every dialog template names with DS_SETFONT.
inline constexpr const char* kDialogFontFace = "ＭＳ Ｐゴシック";
inline constexpr int kDialogPointSize = 9;

}  // namespace res
