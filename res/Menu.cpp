#include "res/Menu.h"

#include "res/resource.h"

namespace res {
namespace {

using platform::MenuItem;

constexpr MenuItem kFileItems[] = {
    {"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", ID_APP_EXIT, {}},
};

constexpr MenuItem kHelpItems[] = {
    {"ﾊﾞｰｼﾞｮﾝ情報(&A)...", ID_APP_ABOUT, {}},
};

constexpr MenuItem kMainMenu[] = {
    {"ﾌｧｲﾙ(&F)", 0, kFileItems},
    {"ﾍﾙﾌﾟ(&H)", 0, kHelpItems},
};

}  // namespace

std::span<const platform::MenuItem> MainMenu() { return kMainMenu; }

}  // namespace res
