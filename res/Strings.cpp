/*
 * Holds the program's string table: each entry pairs an id from resource.h with its text, most
 * texts given through RESOURCE_TEXT under the "Strings" context, and StringTable hands the whole
 * array out as a span. The entries must appear in ascending id order, which a static_assert checks
 * when this file compiles; a new string has to go where its id falls, not at the end. Many texts
 * carry numbered places such as %1 and %2 for values supplied where the text is used.
 */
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
    {IDS_DIAGRAM_EQUILIBRIUM, RESOURCE_TEXT("Strings", "平衡点 (0, 0)")},
    {IDS_DIAGRAM_EIGENVALUES, RESOURCE_TEXT("Strings", "固有値 λ = A ± i = %1 ± i")},
    {IDS_DIAGRAM_STABLE_FOCUS, RESOURCE_TEXT("Strings", "型: 安定焦点")},
    {IDS_DIAGRAM_WEAK_FOCUS, RESOURCE_TEXT("Strings", "型: 弱い焦点（非双曲型）")},
    {IDS_DIAGRAM_UNSTABLE_FOCUS, RESOURCE_TEXT("Strings", "型: 不安定焦点")},
    {IDS_DIAGRAM_CYCLE,
     RESOURCE_TEXT("Strings", "周期軌道: あり、安定（A > 0）\n半径 √A = %1、周期 2π = %2\n乗数 e^(−4πA) = %3")},
    {IDS_DIAGRAM_NO_CYCLE, RESOURCE_TEXT("Strings", "周期軌道: なし（A ≤ 0）\nどの軌道も原点へ減衰")},
    {IDS_DIAGRAM_MEASURED, RESOURCE_TEXT("Strings", "最後の実行（A = %1）: 周期軌道へ近づく")},
    {IDS_DIAGRAM_AMPLITUDE, RESOURCE_TEXT("Strings", "振幅 %1（√A = %2、差 %3）")},
    {IDS_DIAGRAM_PERIOD, RESOURCE_TEXT("Strings", "周期 %1（2π = %2、差 %3）")},
    {IDS_DIAGRAM_NO_RUN, RESOURCE_TEXT("Strings", "—（まだ実行がありません。描画すると測定します）")},
    {IDS_DIAGRAM_LEGEND_RUN, RESOURCE_TEXT("Strings", "実行 %1: 始点 (%2, %3)")},
    {IDS_DIAGRAM_LEGEND_MORE, RESOURCE_TEXT("Strings", "ほか %1 本（色は順に繰り返し）")},
    {IDS_DIAGRAM_SLIDER, RESOURCE_TEXT("Strings", "A = %1（%2 … %3）")},
    {IDS_DIAGRAM_LAST_RUN, RESOURCE_TEXT("Strings", "最後の実行（測定値、理論値、差）")},
    {IDS_DIAGRAM_MEASURING, RESOURCE_TEXT("Strings", "測定中…（実行が終わると表示します）")},
    {IDS_DIAGRAM_DECAY, RESOURCE_TEXT("Strings", "最後の実行（A = %1）: 原点へ減衰")},
    {IDS_DIAGRAM_CYCLE_NONE, RESOURCE_TEXT("Strings", "振幅 —、周期 —")},
    {IDS_RANGE_X, RESOURCE_TEXT("Strings", "x_max, x_minの値が不正です")},
    {IDS_RANGE_Y, RESOURCE_TEXT("Strings", "y_max, y_minの値が不正です")},
    {IDS_RANGE_TMAX, RESOURCE_TEXT("Strings", "t_maxの値が不正です")},
    {IDS_PLOT_COPY_PICTURE, RESOURCE_TEXT("Strings", "画像をクリップボードにコピー")},
    {IDS_PLOT_SAVE_PICTURE, RESOURCE_TEXT("Strings", "画像を PNG ファイルに保存...")},
    {IDS_PLOT_SAVE_ANIMATION, RESOURCE_TEXT("Strings", "アニメーションとして保存...")},
    {IDS_PLOT_SAVE_DATA, RESOURCE_TEXT("Strings", "データを CSV ファイルに保存...")},
    {IDS_PLOT_DIRECTION_FIELD, RESOURCE_TEXT("Strings", "方向場を表示")},
    {IDS_PLOT_BIFURCATION, RESOURCE_TEXT("Strings", "分岐図を表示...")},
    {IDS_PLOT_SAVE_VECTOR, RESOURCE_TEXT("Strings", "SVG/PDF として保存...")},
    {IDS_PICTURE_CAPTION, RESOURCE_TEXT("Strings", "画像を保存")},
    {IDS_PICTURE_FILTER, RESOURCE_TEXT("Strings", "PNG 画像 (*.png)")},
    {IDS_ANIMATION_CAPTION, RESOURCE_TEXT("Strings", "アニメーションを保存")},
    {IDS_ANIMATION_FILTER, RESOURCE_TEXT("Strings", "アニメーション (*.gif *.webp)")},
    {IDS_DATA_CAPTION, RESOURCE_TEXT("Strings", "データを保存")},
    {IDS_DATA_FILTER, RESOURCE_TEXT("Strings", "CSV ファイル (*.csv)")},
    {IDS_VECTOR_CAPTION, RESOURCE_TEXT("Strings", "SVG/PDF として保存")},
    {IDS_VECTOR_FILTER, RESOURCE_TEXT("Strings", "SVG 画像、PDF 文書 (*.svg *.pdf)")},
    {IDS_SAVE_FAILED, RESOURCE_TEXT("Strings", "ファイルに保存できませんでした。")},
    {IDS_UNKNOWN_PICTURE,
     RESOURCE_TEXT("Strings",
                   "名前の拡張子から画像の形式が分かりません（.png、.jpg、.jpeg、.bmp、.ppm、.svg、.pdf）。")},
    {IDS_UNKNOWN_ANIMATION,
     RESOURCE_TEXT("Strings", "名前の拡張子からアニメーションの形式が分かりません（.gif、.webp）。")},
    {IDS_FOLDER_CLOSED,
     RESOURCE_TEXT("Strings", "このフォルダーには、ファイルを丸ごと置き換えるための一時ファイルを作れません。")},
    {IDS_WRITE_PROTECTED, RESOURCE_TEXT("Strings", "書き込み禁止のファイルです。")},
    {IDS_OWNER_NOT_KEPT, RESOURCE_TEXT("Strings", "ファイルの所有者とグループを保てません。")},
    {IDS_NO_READER, RESOURCE_TEXT("Strings", "読み出す側のいない FIFO です。")},
    // An animation beyond the frame limit (%1 frames, the limit %2).
    {IDS_ANIMATION_TOO_LONG,
     RESOURCE_TEXT("Strings",
                   "アニメーションが %1 フレームになり、上限の %2 フレームを超えます。\n"
                   "スピードバーを速い側（右）へ動かして描き直すか、重ねて描く軌道を減らしてください。")},
    {IDS_PHASE_TIP, RESOURCE_TEXT("Strings",
                                  "クリックした点を x(0), y(0) にして、今の図に重ねて軌道を描きます。\n"
                                  "描画ボタンは図を消してから描きます。右クリックでコピー・保存・方向場。")},
    // A run holds all input but Esc, which shows the rest of it at once.
    {IDS_DRAW_TIP, RESOURCE_TEXT("Strings",
                                 "図を消して x(0), y(0) から軌道を描きます。\n"
                                 "描画中は Esc で残りをすぐに描きます。")},
    {IDS_RECORDING, RESOURCE_TEXT("Strings", "アニメーションを作っています…")},
    // The position, the steps of a run there and 描画's time on the screen
    // (with the nullclines' own time when they are ticked).
    {IDS_SPEED_TIP, RESOURCE_TEXT("Strings", "スピード %1: %2 ステップ、画面で約 %3 秒")},
    {IDS_SPEED_TIP_NULLCLINES,
     RESOURCE_TEXT("Strings", "スピード %1: %2 ステップ、画面で約 %3 秒（Nullcline の %4 秒を含む）")},
    {IDS_SPEED_TIP_UNPACED, RESOURCE_TEXT("Strings", "スピード %1: %2 ステップ、待たずに描画")},
    {IDS_DIAGRAM_DECAY_LAW, RESOURCE_TEXT("Strings", "安定焦点: 指数的に速く r ~ C e^(At)")},
    {IDS_DIAGRAM_SLOW_DECAY_LAW, RESOURCE_TEXT("Strings", "弱い焦点: 代数的に遅く r = r0/√(1 + 2r0²t)")},
    {IDS_DIAGRAM_FINAL_RADIUS, RESOURCE_TEXT("Strings", "半径 r(%1) = %2\n（理論値 %3、差 %4）")},
    {IDS_DIAGRAM_TURN, RESOURCE_TEXT("Strings", "回転周期 %1（2π = %2、差 %3）")},
    {IDS_DIAGRAM_TURN_NONE, RESOURCE_TEXT("Strings", "回転周期 —")},
    {IDS_DIAGRAM_WHY_SHORT, RESOURCE_TEXT("Strings", "（短い実行: 正の x 軸を 2 回横切る前に終了）")},
    {IDS_DIAGRAM_WHY_AT_REST, RESOURCE_TEXT("Strings", "（始点が平衡点 (0, 0) で、動かない）")},
    {IDS_DIAGRAM_WHY_VANISHED, RESOURCE_TEXT("Strings", "（r が 0 に丸められ、回転が止まった）")},
    {IDS_DIAGRAM_WHY_DIVERGED, RESOURCE_TEXT("Strings", "（数値解が発散: 速度を遅くして刻み幅を小さく）")},
    {IDS_KEY_STABLE, RESOURCE_TEXT("Strings", "安定な平衡点 x = 0")},
    {IDS_KEY_UNSTABLE, RESOURCE_TEXT("Strings", "不安定な平衡点 x = 0")},
    {IDS_KEY_CYCLE, RESOURCE_TEXT("Strings", "安定な周期軌道 x = ±√A")},
    {IDS_KEY_CURRENT_A, RESOURCE_TEXT("Strings", "いまの A")},
    {IDS_KEY_RUN_DOT, RESOURCE_TEXT("Strings", "実行ごとの測定振幅")},
    {IDS_DIAGRAM_KEYS, RESOURCE_TEXT("Strings", "← →: 0.01、Shift+← → / PageUp PageDown: 0.1、Home End: 両端")},
    {IDS_DIAGRAM_SNAPPED, RESOURCE_TEXT("Strings", "（入力の %1 から 0.01 刻みの値へ）")},
    {IDS_DIAGRAM_SAVE_DATA, RESOURCE_TEXT("Strings", "分岐図のデータを CSV ファイルに保存...")},
    {IDS_DIAGRAM_SAVE_SWEEP, RESOURCE_TEXT("Strings", "A を動かすアニメーションとして保存...")},
    {IDS_DIAGRAM_SWEEPING, RESOURCE_TEXT("Strings", "A を %1 から %2 まで動かしています…")},
    {IDS_KEY_OUTER_CYCLE, RESOURCE_TEXT("Strings", "安定な周期軌道（外側）")},
    {IDS_KEY_UNSTABLE_CYCLE, RESOURCE_TEXT("Strings", "不安定な周期軌道（内側）")},
    {IDS_KEY_FOLD, RESOURCE_TEXT("Strings", "周期軌道の折れ A = −1/4")},
    {IDS_KEY_COEXISTENCE, RESOURCE_TEXT("Strings", "原点と外側の周期軌道が共存する範囲")},
    {IDS_KEY_TRAIL, RESOURCE_TEXT("Strings", "追従した振幅の軌跡（1 歩に 1 点）")},
    {IDS_DIAGRAM_SUB_WEAK_FOCUS, RESOURCE_TEXT("Strings", "型: 弱い焦点（非双曲型）\nr' ≈ r³ > 0: ゆっくり外へ離れる")},
    {IDS_DIAGRAM_SUB_OUTER, RESOURCE_TEXT("Strings", "外側の周期軌道: 安定、周期 2π\n半径 %1、乗数 %2")},
    {IDS_DIAGRAM_SUB_INNER, RESOURCE_TEXT("Strings", "内側の周期軌道: 不安定、周期 2π\n半径 %1、乗数 %2")},
    {IDS_DIAGRAM_SUB_FOLD_CYCLE,
     RESOURCE_TEXT("Strings", "周期軌道: 1 本、半安定（A = −1/4 の折れ）\n半径 %1、乗数 %2")},
    {IDS_DIAGRAM_SUB_NO_INNER, RESOURCE_TEXT("Strings", "内側の周期軌道: なし（A = 0 で原点へ縮んだ）")},
    {IDS_DIAGRAM_SUB_NO_CYCLE, RESOURCE_TEXT("Strings", "周期軌道: なし（A < −1/4）\nどの軌道も原点へ減衰")},
    {IDS_DIAGRAM_SUB_FOLD_BELOW, RESOURCE_TEXT("Strings", "A = −1/4 で周期軌道の対が生まれる（折れ）")},
    {IDS_DIAGRAM_SUB_FOLD_ABOVE, RESOURCE_TEXT("Strings", "A = −1/4 で 2 本が合体して消える（折れ）")},
    {IDS_DIAGRAM_SUB_TO_OUTER, RESOURCE_TEXT("Strings", "最後の実行（A = %1）: 外側の周期軌道へ")},
    {IDS_DIAGRAM_SUB_ON_INNER, RESOURCE_TEXT("Strings", "最後の実行（A = %1）: 内側の周期軌道の上")},
    {IDS_DIAGRAM_SUB_AMPLITUDE, RESOURCE_TEXT("Strings", "振幅 %1（半径 %2、差 %3）")},
    {IDS_DIAGRAM_SUB_DECAY_INSIDE, RESOURCE_TEXT("Strings", "内側の周期軌道（半径 %1）の内側から")},
    {IDS_DIAGRAM_SUB_LEGEND_OUTER, RESOURCE_TEXT("Strings", "実行 %1: 始点 (%2, %3) → 周期軌道")},
    {IDS_DIAGRAM_SUB_LEGEND_ORIGIN, RESOURCE_TEXT("Strings", "実行 %1: 始点 (%2, %3) → 原点")},
    {IDS_DIAGRAM_SUB_LEGEND_INNER, RESOURCE_TEXT("Strings", "実行 %1: 始点 (%2, %3) → 内側の軌道")},
    {IDS_DIAGRAM_SUB_LEGEND_AMPLITUDE, RESOURCE_TEXT("Strings", "振幅 %1（半径 %2）")},
    {IDS_DIAGRAM_SUB_LEGEND_RADIUS, RESOURCE_TEXT("Strings", "r(%1) = %2（理論値 %3）")},
    {AFX_IDS_APP_TITLE, "quorvel01"},
    {AFX_IDS_IDLEMESSAGE, RESOURCE_TEXT("Strings", "ﾚﾃﾞｨ")},
    {ID_APP_ABOUT, RESOURCE_TEXT("Strings", "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報")},
    {ID_APP_EXIT, RESOURCE_TEXT("Strings", "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了")},
    {AFX_IDS_UNTITLED, RESOURCE_TEXT("Strings", "無題")},
    {AFX_IDP_FILE_NOT_FOUND, RESOURCE_TEXT("Strings", "%1 が見つかりませんでした。")},
    {AFX_IDP_FAILED_TO_CREATE_DOC, RESOURCE_TEXT("Strings", "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。")},
    {AFX_IDP_FAILED_TO_OPEN_DOC, RESOURCE_TEXT("Strings", "%1 を開けませんでした。(%2)")},
    {AFX_IDP_INTERNAL_FAILURE, RESOURCE_TEXT("Strings", "ｱﾌﾟﾘｹｰｼｮﾝの内部ｴﾗｰです。")},
    {AFX_IDP_PARSE_REAL, RESOURCE_TEXT("Strings", "数字を入力してください。")},
};

// Orders entries by id alone, the text playing no part. It is constexpr so the static_assert below
// can call it while compiling. It is a strict less-than, so two entries with the same id compare
// as neither before the other.
constexpr bool IdLess(const StringEntry& a, const StringEntry& b) { return a.id < b.id; }

// Checked when the file compiles, so an entry put out of order stops the build instead of making a
// lookup miss at run time. For example, ids 5, 9, 7 fail because 7 is less than the 9 before it.
// Ids 5, 7, 7, 9 pass, because std::is_sorted only rejects an entry whose id is less than its
// predecessor's, so a duplicate id is not caught here. std::is_sorted can be used in a constant
// expression from C++20 on.
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings), IdLess),
              "the string table must stay sorted by id");

}  // namespace

// The span's length is deduced from the array, so it always covers every entry. The array has
// static storage, so the span never outlives what it views and every call yields the same view.
std::span<const platform::StringEntry> StringTable() { return kStrings; }

}  // namespace res
