#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class CWnd;

// Asks for the name of a file to write, in the toolkit's save dialog over
// `parent`'s window, which asks before replacing a file. `filter` is the
// dialog's filter ("PNG 画像 (*.png)"); `suffix` (without a dot) is added
// to a name that has none. The dialog opens in `folder` with
// `suggestedName` filled in. Nothing when the user cancels.
std::optional<std::string> AskSaveFileName(CWnd* parent, std::string_view caption, std::string_view filter,
                                           std::string_view suffix, const std::string& folder,
                                           std::string_view suggestedName);

}  // namespace platform
