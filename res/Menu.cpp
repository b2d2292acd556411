/*
 * Builds the main menu bar from constant tables. Each top-level entry has command 0 and points at
 * its item array. The items carry an empty sub-list.
 */
#include "res/Menu.h"

#include "res/resource.h"

namespace res {
namespace {

using platform::MenuItem;

constexpr MenuItem kFileItems[] = {
    {RESOURCE_TEXT("Menus", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"), ID_APP_EXIT, {}},
};

constexpr MenuItem kHelpItems[] = {
    {RESOURCE_TEXT("Menus", "ﾊﾞｰｼﾞｮﾝ情報(&A)..."), ID_APP_ABOUT, {}},
};

constexpr MenuItem kMainMenu[] = {
    {RESOURCE_TEXT("Menus", "ﾌｧｲﾙ(&F)"), 0, kFileItems},
    {RESOURCE_TEXT("Menus", "ﾍﾙﾌﾟ(&H)"), 0, kHelpItems},
};

}  // namespace

std::span<const platform::MenuItem> MainMenu() { return kMainMenu; }

}  // namespace res
