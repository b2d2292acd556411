#include "res/Strings.h"

#include <algorithm>
#include <iterator>

#include "res/resource.h"

namespace res {
namespace {

using platform::StringEntry;

// Kept sorted by id: the framework looks strings up by binary search.
constexpr StringEntry kStrings[] = {
    {IDR_MAIN, "quorvel01\n\nQuorvel\n\n\nQuorvel01.Document\nQuorvel Document"},
    {AFX_IDS_APP_TITLE, "quorvel01"},
    {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},
    {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
    {AFX_IDS_UNTITLED, "無題"},
    {AFX_IDP_FILE_NOT_FOUND, "%1 が見つかりませんでした。"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。"},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "%1 を開けませんでした。(%2)"},
    {AFX_IDP_INTERNAL_FAILURE, "ｱﾌﾟﾘｹｰｼｮﾝの内部ｴﾗｰです。"},
    {AFX_IDP_PARSE_REAL, "数字を入力してください。"},
};

constexpr bool IdLess(const StringEntry& a, const StringEntry& b) { return a.id < b.id; }

static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings), IdLess),
              "the string table must stay sorted by id");

}  // namespace

std::span<const platform::StringEntry> StringTable() { return kStrings; }

}  // namespace res
