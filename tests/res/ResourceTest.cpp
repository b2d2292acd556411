/*
 * Checks the program's resource tables against fixed expectations: the dialog templates of the
 * main form, the about box and the diagram window, the window-style constants, the main menu, the
 * string table, the document string, the version block and the XPM icons. ExpectControls compares
 * each dialog row by row. The expected rows use literal style words, and a separate test ties each
 * word to its named style constants, so a wrong constant and a wrong row both fail. Every lookup
 * goes through res::ProgramResources(), which is expected to give null or empty results for ids it
 * lacks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ResourceModule.h"
#include "platform/ResourceTypes.h"
#include "platform/WindowStyles.h"
#include "res/AboutTemplate.h"
#include "res/DiagramTemplate.h"
#include "res/FormTemplate.h"
#include "res/Menu.h"
#include "res/ProgramResources.h"
#include "res/Strings.h"
#include "res/Version.h"
#include "res/resource.h"

namespace {

using namespace platform;

// The expected rows are written with literal numbers, not the names the
// tables use, so a wrong id or style constant shows up as a mismatch.
struct Row {
    ControlClass cls;
    int id;
    const char* text;
    int x, y, cx, cy;
    std::uint32_t style;
    // Defaults to zero so rows without an image can leave it out; only the about box's first row
    // sets it.
    int imageId = 0;
};

// One- and two-letter aliases keep each expected row short enough to fit two per source line in
// the tables below.
constexpr auto S = ControlClass::Static;
constexpr auto B = ControlClass::Button;
constexpr auto E = ControlClass::Edit;
constexpr auto SB = ControlClass::ScrollBar;

// Compares by index, so the order of the expected rows must match template order exactly.
void ExpectControls(std::span<const ControlTemplate> actual, const std::vector<Row>& expected) {
    // This is an ASSERT rather than an EXPECT, so a missing or extra control stops here before the
    // loop can index past the end of the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Naming the index lets a failure point at the control that differs, since many rows share
        // id -1.
        SCOPED_TRACE("control " + std::to_string(i));
        const ControlTemplate& a = actual[i];
        const Row& e = expected[i];
        EXPECT_EQ(a.controlClass, e.cls);
        EXPECT_EQ(a.id, e.id);
        EXPECT_STREQ(a.text, e.text);
        EXPECT_EQ(a.x, e.x);
        EXPECT_EQ(a.y, e.y);
        EXPECT_EQ(a.cx, e.cx);
        EXPECT_EQ(a.cy, e.cy);
        // Printed in hex because style words are bit sets; for example 0x58801006 and 0x50801006
        // differ only in the bit WS_DISABLED adds.
        EXPECT_EQ(a.style, e.style) << std::hex << a.style << " vs " << e.style;
        EXPECT_EQ(a.imageId, e.imageId);
    }
}

// Literal style words; WindowStyles.NamedCombinationsGiveTheStoredWords proves each equals its
// named combination, e.g. kPush is WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON.
constexpr std::uint32_t kDisabledPlot = 0x58801006;
constexpr std::uint32_t kPlot = 0x50801006;
constexpr std::uint32_t kPush = 0x50010000;
constexpr std::uint32_t kEdit = 0x50810080;
constexpr std::uint32_t kLabel = 0x50020000;
constexpr std::uint32_t kCheck = 0x50010003;
// This word has no WS_TABSTOP, so the speed scroll bar 1020 is absent from the tab-order list
// below.
constexpr std::uint32_t kScroll = 0x50000000;

// The form's controls in template order, two per line. Later tests address indices 5, 41, 42 and
// 43 by position, so inserting a row here shifts them. Labels share id -1, so ids are not unique
// in this table.
const std::vector<Row> kFormRows = {
    {S, 1000, "", 46, 20, 220, 90, kDisabledPlot}, {B, 8, "終了", 380, 290, 40, 15, kPush},
    {B, 1002, "クリア", 320, 290, 40, 15, kPush},  {B, 1003, "描画", 260, 290, 40, 15, kPush},
    {E, 1004, "", 192, 277, 33, 14, kEdit},        {S, -1, "x' = -y + A x - (x  + y  ) x", 74, 261, 79, 8, kLabel},
    {E, 1005, "", 71, 303, 26, 13, kEdit},         {E, 1006, "", 126, 303, 27, 12, kEdit},
    {S, -1, "x(0) =", 50, 305, 18, 8, kLabel},     {S, -1, "y(0) =", 103, 305, 18, 8, kLabel},
    {E, 1007, "", 255, 244, 20, 12, kEdit},        {E, 1008, "", 25, 20, 20, 12, kEdit},
    {S, -1, "t_max", 256, 233, 18, 8, kLabel},     {S, -1, "x_max", 26, 10, 19, 8, kLabel},
    {E, 1009, "", 25, 105, 20, 12, kEdit},         {S, -1, "x_min", 26, 94, 19, 8, kLabel},
    {S, 1012, "", 46, 140, 220, 90, kPlot},        {E, 1010, "", 25, 140, 20, 12, kEdit},
    {E, 1011, "", 25, 229, 20, 12, kEdit},         {S, -1, "x'_max", 26, 130, 19, 8, kLabel},
    {S, -1, "x'_min", 26, 219, 19, 8, kLabel},     {S, 1018, "", 300, 40, 130, 130, kPlot},
    {E, 1013, "", 275, 40, 20, 12, kEdit},         {E, 1014, "", 275, 170, 20, 12, kEdit},
    {E, 1015, "", 295, 183, 20, 12, kEdit},        {E, 1016, "", 419, 183, 20, 12, kEdit},
    {E, 1017, "", 255, 121, 20, 12, kEdit},        {S, -1, "t_max", 255, 111, 18, 8, kLabel},
    {S, -1, "x_min", 296, 173, 17, 8, kLabel},     {S, -1, "x_max", 420, 173, 19, 8, kLabel},
    {S, -1, "x'_min", 275, 160, 18, 8, kLabel},    {S, -1, "x'_max", 275, 27, 20, 8, kLabel},
    {B, 1019, "Check1", 340, 200, 10, 10, kCheck}, {S, -1, "Nullclineを表示", 350, 200, 50, 10, kLabel},
    {S, -1, "x", 360, 175, 20, 10, kLabel},        {S, -1, "x'", 287, 106, 10, 10, kLabel},
    {SB, 1020, "", 330, 230, 80, 10, kScroll},     {S, -1, "スピード", 302, 231, 24, 8, kLabel},
    {S, -1, "遅", 332, 243, 10, 10, kLabel},       {S, -1, "速", 402, 243, 10, 10, kLabel},
    {S, -1, "A =", 176, 281, 11, 8, kLabel},       {S, -1, "y' = x + A y - (x  + y  ) y", 74, 283, 75, 8, kLabel},
    {S, -1, "2    2", 127, 256, 17, 8, kLabel},    {S, -1, "2    2", 123, 277, 17, 8, kLabel},
};

TEST(FormTemplate, WindowAndEveryControlMatchTheLayout) {
    const DialogTemplate& form = res::FormTemplate();
    EXPECT_EQ(form.id, 101);
    // Per the WindowStyles table, this word is WS_CHILD | DS_SETFONT.
    EXPECT_EQ(form.style, 0x40000040u);
    EXPECT_EQ(form.x, 0);
    EXPECT_EQ(form.y, 0);
    EXPECT_EQ(form.cx, 457);
    EXPECT_EQ(form.cy, 336);
    EXPECT_STREQ(form.caption, "");
    EXPECT_STREQ(form.fontFace, "ＭＳ Ｐゴシック");
    EXPECT_EQ(form.pointSize, 9);
    ExpectControls(form.controls, kFormRows);
}

// Collects, in template order, the ids of controls whose style has WS_TABSTOP; the result is the
// keyboard order, so moving a control in the template changes it.
TEST(FormTemplate, TabStopsInTemplateOrder) {
    std::vector<int> ids;
    for (const ControlTemplate& c : res::FormTemplate().controls) {
        if (c.style & WS_TABSTOP) ids.push_back(c.id);
    }
    const std::vector<int> expected = {8,    1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                                       1010, 1011, 1013, 1014, 1015, 1016, 1017, 1019};
    EXPECT_EQ(ids, expected);
}

// Each equation writes a square as two blanks after its letter; the raised
// "2    2" label must put its digits exactly over those blanks.
TEST(FormTemplate, EquationExponentBlanksLineUpWithRaisedDigits) {
    const auto controls = res::FormTemplate().controls;
    struct Pair {
        std::size_t equation, raised;
    };
    // Indices 5 and 41 are the x' and y' equation labels; 42 and 43 are their raised "2    2"
    // labels, in kFormRows order.
    for (const Pair p : {Pair{5, 42}, Pair{41, 43}}) {
        const std::string_view eq = controls[p.equation].text;
        const std::string_view raised = controls[p.raised].text;
        SCOPED_TRACE(std::string(eq));

        // The search starts at "(x" so that the earlier "-y" in the x' equation is not taken for
        // the y inside the parentheses.
        const std::size_t open = eq.find("(x");
        ASSERT_NE(open, std::string_view::npos);
        const std::size_t close = eq.find(')', open);
        ASSERT_NE(close, std::string_view::npos);
        EXPECT_EQ(eq.substr(open, close + 1 - open), "(x  + y  )");

        // In "(x  + y  )", offsets from open are: x at 1, blanks at 2 and 3, y at 6, blanks at 7
        // and 8. So xBlank is open+2 and yBlank is open+7.
        const std::size_t xBlank = open + 2;
        const std::size_t yBlank = eq.find('y', open) + 1;
        EXPECT_EQ(eq.substr(xBlank, 2), "  ");
        EXPECT_EQ(eq.substr(yBlank, 2), "  ");
        EXPECT_EQ(raised.find('2'), 0u);
        // The raised label's digits must sit the same distance apart as the blanks: in "2    2"
        // they are at 0 and 5, and yBlank - xBlank is 7 - 2 = 5.
        EXPECT_EQ(raised.rfind('2'), yBlank - xBlank);

        // The digits sit above the equation line, overlapping its top.
        const ControlTemplate& e = controls[p.equation];
        const ControlTemplate& r = controls[p.raised];
        // Checked in dialog units. For the x' pair: the raised y of 256 is above 261, and 256 + 8
        // = 264 reaches below 261. For the y' pair: 277 + 8 = 285 passes 283.
        EXPECT_LT(r.y, e.y);
        EXPECT_GT(r.y + r.cy, e.y);
    }
}

TEST(AboutTemplate, WindowAndControls) {
    const DialogTemplate& about = res::AboutTemplate();
    EXPECT_EQ(about.id, 100);
    // Per the WindowStyles table, this is WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
    // DS_SETFONT.
    EXPECT_EQ(about.style, 0x80C800C0u);
    EXPECT_EQ(about.x, 0);
    EXPECT_EQ(about.y, 0);
    EXPECT_EQ(about.cx, 235);
    EXPECT_EQ(about.cy, 55);
    EXPECT_STREQ(about.caption, "quorvel01のﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_STREQ(about.fontFace, "ＭＳ Ｐゴシック");
    EXPECT_EQ(about.pointSize, 9);
    ExpectControls(about.controls, {
                                       {S, -1, "", 11, 17, 20, 20, 0x50000003, 128},
                                       {S, -1, "Quorvel Ver. 1.0", 40, 16, 119, 8, 0x50020080},
                                       {S, -1, "Copyright (C) 2026", 40, 31, 119, 8, 0x50020000},
                                       {B, 1, "OK", 178, 7, 50, 14, 0x50030001},
                                   });
}

// Pointers are compared, so each id must return the very object its accessor returns. Id 103, just
// past the last dialog, must give null.
TEST(DialogTemplates, FoundById) {
    EXPECT_EQ(res::ProgramResources().FindDialog(100), &res::AboutTemplate());
    EXPECT_EQ(res::ProgramResources().FindDialog(101), &res::FormTemplate());
    EXPECT_EQ(res::ProgramResources().FindDialog(102), &res::DiagramTemplate());
    EXPECT_EQ(res::ProgramResources().FindDialog(103), nullptr);
}

// The diagram window: every control the window addresses exists once and
// lies inside the window; the diagram is as tall as the phase plot; each
// legend row's swatch and text share a line, one row under the other.
TEST(DiagramTemplate, ControlsInsideTheWindowAndLegendRows) {
    const DialogTemplate& d = res::DiagramTemplate();
    EXPECT_STREQ(d.caption, "分岐図");
    // DS_MODALFRAME must be clear for the window to count as modeless.
    EXPECT_EQ(d.style & DS_MODALFRAME, 0u) << "a modeless window";
    // Scans all controls instead of stopping at the first match, so a duplicate id is reported. It
    // returns the last match, or null when the id is absent.
    auto find = [&d](int id) -> const ControlTemplate* {
        const ControlTemplate* found = nullptr;
        for (const ControlTemplate& c : d.controls) {
            if (c.id != id) continue;
            EXPECT_EQ(found, nullptr) << "id " << id << " twice";
            found = &c;
        }
        return found;
    };
    // The ids the window addresses, plus one swatch and one text per legend row. These are assumed
    // consecutive from the _FIRST ids.
    std::vector<int> ids{IDC_PLOT_DIAGRAM, IDC_SCROLL_A, IDC_TEXT_A, IDC_TEXT_LINEARISATION, IDC_TEXT_MEASURED};
    for (int row = 0; row < kLegendRows; ++row) {
        ids.push_back(IDC_LEGEND_SWATCH_FIRST + row);
        ids.push_back(IDC_LEGEND_TEXT_FIRST + row);
    }
    for (int id : ids) {
        SCOPED_TRACE(id);
        const ControlTemplate* c = find(id);
        // An ASSERT, so the dereferences below never meet a null pointer for these ids.
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->x, 0);
        EXPECT_GE(c->y, 0);
        // Right and bottom edges are compared with the window's cx and cy, all in dialog units.
        EXPECT_LE(c->x + c->cx, d.cx);
        EXPECT_LE(c->y + c->cy, d.cy);
    }
    EXPECT_EQ(find(IDC_SCROLL_A)->controlClass, ControlClass::ScrollBar);
    // A lesson by keyboard: Tab reaches the slider and every button.
    for (int id :
         {IDC_SCROLL_A, IDC_DIAGRAM_DRAW, IDC_DIAGRAM_DRAW_OVER, IDC_DIAGRAM_CLEAR, IDC_DIAGRAM_COPY, IDC_DIAGRAM_SAVE})
        EXPECT_NE(find(id)->style & WS_TABSTOP, 0u) << id;
    EXPECT_NE(d.style & WS_THICKFRAME, 0u) << "the user may resize the window";
    for (int row = 0; row < kLegendRows; ++row) {
        const ControlTemplate* swatch = find(IDC_LEGEND_SWATCH_FIRST + row);
        const ControlTemplate* text = find(IDC_LEGEND_TEXT_FIRST + row);
        EXPECT_EQ(swatch->y, text->y);
        // SS_TYPEMASK isolates the static kind, so extra flags such as SS_SUNKEN do not hide a
        // wrong kind.
        EXPECT_EQ(swatch->style & SS_TYPEMASK, SS_WHITERECT);
        if (row > 0) {
            // Rows must not overlap. Each swatch's top must be at least the previous swatch's top
            // plus this swatch's height.
            EXPECT_GE(swatch->y, find(IDC_LEGEND_SWATCH_FIRST + row - 1)->y + swatch->cy);
        }
    }
}

// Each pair must be equal, so the literal words used above stand for these named sets. The last
// case shows WS_MAXIMIZEBOX and WS_TABSTOP are the same bit.
TEST(WindowStyles, NamedCombinationsGiveTheStoredWords) {
    const struct {
        std::uint32_t named, word;
    } cases[] = {
        {WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_BORDER | SS_SUNKEN | SS_WHITERECT, 0x58801006},
        {WS_CHILD | WS_VISIBLE | WS_BORDER | SS_SUNKEN | SS_WHITERECT, 0x50801006},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0x50010000},
        {WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 0x50810080},
        {WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, 0x50020000},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0x50010003},
        {WS_CHILD | WS_VISIBLE | SBS_HORZ, 0x50000000},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0x80C800C0},
        {WS_CHILD | DS_SETFONT, 0x40000040},
        {WS_MAXIMIZEBOX, WS_TABSTOP},
    };
    for (const auto& c : cases) EXPECT_EQ(c.named, c.word) << std::hex << c.word;
}

// Every control style must be window bits, flags its class understands and
// exactly one kind its class knows; anything left over is an unnamed bit.
TEST(WindowStyles, EveryControlStyleDecomposesIntoNamedBits) {
    // Window-level bits that any control may carry are removed first, leaving only the
    // class-specific part of the style.
    constexpr std::uint32_t kWindowBits = WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_BORDER | WS_TABSTOP | WS_GROUP;
    for (const DialogTemplate* dialog : {&res::FormTemplate(), &res::AboutTemplate(), &res::DiagramTemplate()}) {
        for (const ControlTemplate& c : dialog->controls) {
            SCOPED_TRACE(std::string(c.text) + " id " + std::to_string(c.id));
            const std::uint32_t rest = c.style & ~kWindowBits;
            std::uint32_t flags = 0;
            std::set<std::uint32_t> kinds;
            // There is no default branch; a class with no case keeps empty kinds, so its count is
            // 0 and it fails.
            switch (c.controlClass) {
                case ControlClass::Static:
                    flags = SS_SUNKEN | SS_NOPREFIX;
                    kinds = {SS_LEFT, SS_ICON, SS_WHITERECT};
                    break;
                case ControlClass::Button:
                    kinds = {BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON};
                    break;
                case ControlClass::Edit:
                    flags = ES_AUTOHSCROLL;
                    kinds = {ES_LEFT};
                    break;
                case ControlClass::ScrollBar: kinds = {SBS_HORZ}; break;
            }
            // After removing the class's optional flags, the remainder must be exactly one known
            // kind. For kEdit: dropping the window bits leaves ES_LEFT | ES_AUTOHSCROLL, and
            // dropping ES_AUTOHSCROLL leaves ES_LEFT. A stray bit leaves a value outside the set,
            // giving a count of 0.
            EXPECT_EQ(kinds.count(rest & ~flags), 1u) << std::hex << c.style;
            EXPECT_TRUE(c.style & WS_CHILD);
            EXPECT_TRUE(c.style & WS_VISIBLE);
        }
    }
}

TEST(Menu, MainMenuPopupsAndCommands) {
    const auto bar = res::MainMenu();
    // An ASSERT, because the loop below reads expected[i] for every popup and expected holds two
    // entries.
    ASSERT_EQ(bar.size(), 2u);
    struct Expected {
        const char* popup;
        const char* item;
        int command;
    };
    const Expected expected[] = {
        {"ﾌｧｲﾙ(&F)", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", 57665},
        {"ﾍﾙﾌﾟ(&H)", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", 57664},
    };
    for (std::size_t i = 0; i < bar.size(); ++i) {
        EXPECT_STREQ(bar[i].text, expected[i].popup);
        // A popup is an entry with command 0 and children; each popup has exactly one leaf command
        // under it.
        EXPECT_EQ(bar[i].command, 0);
        ASSERT_EQ(bar[i].children.size(), 1u);
        EXPECT_STREQ(bar[i].children[0].text, expected[i].item);
        EXPECT_EQ(bar[i].children[0].command, expected[i].command);
        EXPECT_TRUE(bar[i].children[0].children.empty());
    }
    // Compared by data pointer, so FindMenu(128) must give the same storage MainMenu returns.
    // Unknown id 129 must give an empty menu.
    EXPECT_EQ(res::ProgramResources().FindMenu(128).data(), bar.data());
    EXPECT_TRUE(res::ProgramResources().FindMenu(129).empty());
}

TEST(Strings, EveryEntryLoadsByIdAndUnknownIdsDoNot) {
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {128, "quorvel01\n\nQuorvel\n\n\nQuorvel01.Document\nQuorvel Document"},
        {57344, "quorvel01"},
        {57345, "ﾚﾃﾞｨ"},
        {61443, "無題"},
        {61700, "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。"},
        {61704, "ｱﾌﾟﾘｹｰｼｮﾝの内部ｴﾗｰです。"},
        {61713, "数字を入力してください。"},
        {57664, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
        {57665, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
        {AFX_IDP_FILE_NOT_FOUND, "%1 が見つかりませんでした。"},
        {AFX_IDP_FAILED_TO_OPEN_DOC, "%1 を開けませんでした。(%2)"},
        {IDS_RANGE_X, "x_max, x_minの値が不正です"},
        {IDS_RANGE_Y, "y_max, y_minの値が不正です"},
        {IDS_RANGE_TMAX, "t_maxの値が不正です"},
        {IDS_PLOT_COPY_PICTURE, "画像をクリップボードにコピー"},
        {IDS_PLOT_SAVE_PICTURE, "画像を PNG ファイルに保存..."},
        {IDS_PLOT_SAVE_ANIMATION, "アニメーションとして保存..."},
        {IDS_PLOT_SAVE_DATA, "データを CSV ファイルに保存..."},
        {IDS_PLOT_DIRECTION_FIELD, "方向場を表示"},
        {IDS_PLOT_BIFURCATION, "分岐図を表示..."},
        {IDS_PLOT_SAVE_VECTOR, "SVG/PDF として保存..."},
        {IDS_PICTURE_CAPTION, "画像を保存"},
        {IDS_PICTURE_FILTER, "PNG 画像 (*.png)"},
        {IDS_ANIMATION_CAPTION, "アニメーションを保存"},
        {IDS_ANIMATION_FILTER, "アニメーション (*.gif *.webp)"},
        {IDS_DATA_CAPTION, "データを保存"},
        {IDS_DATA_FILTER, "CSV ファイル (*.csv)"},
        {IDS_VECTOR_CAPTION, "SVG/PDF として保存"},
        {IDS_VECTOR_FILTER, "SVG 画像、PDF 文書 (*.svg *.pdf)"},
        {IDS_SAVE_FAILED, "ファイルに保存できませんでした。"},
        {IDS_UNKNOWN_PICTURE,
         "名前の拡張子から画像の形式が分かりません（.png、.jpg、.jpeg、.bmp、.ppm、.svg、.pdf）。"},
        {IDS_UNKNOWN_ANIMATION, "名前の拡張子からアニメーションの形式が分かりません（.gif、.webp）。"},
        {IDS_FOLDER_CLOSED, "このフォルダーには、ファイルを丸ごと置き換えるための一時ファイルを作れません。"},
        {IDS_WRITE_PROTECTED, "書き込み禁止のファイルです。"},
        {IDS_OWNER_NOT_KEPT, "ファイルの所有者とグループを保てません。"},
        {IDS_NO_READER, "読み出す側のいない FIFO です。"},
        {IDS_ANIMATION_TOO_LONG,
         "アニメーションが %1 フレームになり、上限の %2 フレームを超えます。\n"
         "スピードバーを速い側（右）へ動かして描き直すか、重ねて描く軌道を減らしてください。"},
        {IDS_PHASE_TIP,
         "クリックした点を x(0), y(0) にして、今の図に重ねて軌道を描きます。\n"
         "描画ボタンは図を消してから描きます。右クリックでコピー・保存・方向場。"},
        {IDS_DRAW_TIP, "図を消して x(0), y(0) から軌道を描きます。\n描画中は Esc で残りをすぐに描きます。"},
        {IDS_RECORDING, "アニメーションを作っています…"},
        {IDS_SPEED_TIP, "スピード %1: %2 ステップ、画面で約 %3 秒"},
        {IDS_SPEED_TIP_NULLCLINES, "スピード %1: %2 ステップ、画面で約 %3 秒（Nullcline の %4 秒を含む）"},
        {IDS_SPEED_TIP_UNPACED, "スピード %1: %2 ステップ、待たずに描画"},
    };
    // Each listed id must load exactly this text; the << c.id names the id when one differs.
    for (const auto& c : cases) EXPECT_STREQ(res::ProgramResources().FindString(c.id), c.text) << c.id;
    // The diagram window's texts, in runs of ids (their wording is checked
    // with the window's texts; 210 and 211 are no longer used).
    std::size_t diagramStrings = 0;
    // The diagram texts are checked only for presence and non-emptiness, over inclusive id runs.
    // diagramStrings counts them for the size check below.
    for (const auto& [first, last] :
         {std::pair{IDS_DIAGRAM_EQUILIBRIUM, IDS_DIAGRAM_PERIOD}, std::pair{IDS_DIAGRAM_NO_RUN, IDS_DIAGRAM_CYCLE_NONE},
          std::pair{IDS_DIAGRAM_DECAY_LAW, IDS_DIAGRAM_WHY_DIVERGED}}) {
        // Every id between first and last must have a string, so each run must be gap-free. An id
        // inside a run without an entry fails the ASSERT.
        for (int id = first; id <= last; ++id, ++diagramStrings) {
            const char* text = res::ProgramResources().FindString(id);
            ASSERT_NE(text, nullptr) << id;
            EXPECT_STRNE(text, "") << id;
        }
    }
    for (const auto& [first, last] :
         {std::pair{IDS_KEY_STABLE, IDS_DIAGRAM_SWEEPING}, std::pair{IDS_KEY_OUTER_CYCLE, IDS_KEY_TRAIL},
          std::pair{IDS_DIAGRAM_SUB_WEAK_FOCUS, IDS_DIAGRAM_SUB_LEGEND_RADIUS}}) {
        for (int id = first; id <= last; ++id, ++diagramStrings) {
            const char* text = res::ProgramResources().FindString(id);
            ASSERT_NE(text, nullptr) << id;
            EXPECT_STRNE(text, "") << id;
        }
    }
    // The table's size must equal the listed entries plus the ranged ones. Any string covered by
    // neither makes the sizes disagree.
    EXPECT_EQ(res::StringTable().size(), std::size(cases) + diagramStrings);

    // Neighbours of real ids and ids of other resource kinds have no string.
    for (int id : {0, 127, 129, 101, 57343, 61699, 61714})
        EXPECT_EQ(res::ProgramResources().FindString(id), nullptr) << id;
}

// An entry that asks for more before it acts ends in three full stops, as
// the main menu's documented ﾊﾞｰｼﾞｮﾝ情報(&A)... does; no menu text uses the
// one-character ellipsis instead.
TEST(Strings, MenuEntriesWriteTheEllipsisAsTheMainMenuDoes) {
    // Gathers every leaf text of the main menu plus the plot entries, which are taken as the
    // inclusive id range from copy to vector save.
    std::vector<std::string_view> entries;
    for (const MenuItem& popup : res::MainMenu()) {
        for (const MenuItem& item : popup.children) entries.push_back(item.text);
    }
    for (int id = IDS_PLOT_COPY_PICTURE; id <= IDS_PLOT_SAVE_VECTOR; ++id) {
        const char* text = res::ProgramResources().FindString(id);
        ASSERT_NE(text, nullptr) << id;
        entries.push_back(text);
    }
    // Looks for the ellipsis as a UTF-8 substring; each entry must not contain it.
    for (std::string_view entry : entries) EXPECT_EQ(entry.find("…"), std::string_view::npos) << entry;
}

TEST(Strings, DocumentStringFields) {
    const ResourceModule& program = res::ProgramResources();
    // Each DocString field is one '\n'-separated piece of the IDR_MAIN string. Two adjacent
    // newlines give an empty field, as DocName and FilterExt show.
    EXPECT_EQ(DocumentSubstring(program, IDR_MAIN, DocString::WindowTitle), "quorvel01");
    EXPECT_EQ(DocumentSubstring(program, IDR_MAIN, DocString::DocName), "");
    EXPECT_EQ(DocumentSubstring(program, IDR_MAIN, DocString::FileNewName), "Quorvel");
    EXPECT_EQ(DocumentSubstring(program, IDR_MAIN, DocString::FilterExt), "");
    EXPECT_EQ(DocumentSubstring(program, IDR_MAIN, DocString::RegFileTypeId), "Quorvel01.Document");
    EXPECT_EQ(DocumentSubstring(program, IDR_MAIN, DocString::RegFileTypeName), "Quorvel Document");
}

TEST(Version, NumbersAndStringsAgree) {
    const VersionInfo& v = res::Version();
    const std::array<int, 4> expected = {1, 0, 0, 1};
    // The numeric arrays and both texts must all state the same four parts.
    EXPECT_EQ(v.fileVersion, expected);
    EXPECT_EQ(v.productVersion, expected);
    EXPECT_STREQ(v.fileVersionText, "1, 0, 0, 1");
    EXPECT_STREQ(v.productVersionText, "1, 0, 0, 1");
    EXPECT_STREQ(v.fileDescription, "quorvel01 ｱﾌﾟﾘｹｰｼｮﾝ");
    EXPECT_STREQ(v.productName, "quorvel01 ｱﾌﾟﾘｹｰｼｮﾝ");
    EXPECT_STREQ(v.internalName, "quorvel01");
    EXPECT_STREQ(v.originalFilename, "quorvel01");
    EXPECT_STREQ(v.legalCopyright, "Copyright (C) 2026");
    // FileVersionText joins the four numbers with dots, unlike the stored comma-and-blank text.
    EXPECT_EQ(FileVersionText(v), "1.0.0.1");
}

// Checks an XPM image the way a loader reads it: header, colour lines with
// unique keys, then exactly `height` rows of `width` keys each.
void ExpectValidXpm(std::span<const char* const> lines, int size) {
    ASSERT_FALSE(lines.empty());
    std::istringstream header(lines[0]);
    int w = 0, h = 0, ncolors = 0, cpp = 0;
    // The header line holds width, height, colour count and characters per pixel key. All four
    // must parse.
    ASSERT_TRUE(header >> w >> h >> ncolors >> cpp) << lines[0];
    EXPECT_EQ(w, size);
    EXPECT_EQ(h, size);
    EXPECT_GE(ncolors, 1);
    // At most 16 colours, to match the sixteen-colour form the test name asks for.
    EXPECT_LE(ncolors, 16);
    ASSERT_GE(cpp, 1);
    // The exact line count is an ASSERT, so the indexing into colour and pixel rows below stays in
    // range.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(1 + ncolors + h));

    // After its key, a colour line must read " c None" or " c #" followed by six hex digits.
    const std::regex colourLine(R"( c (None|#[0-9A-Fa-f]{6}))");
    std::set<std::string> keys;
    for (int i = 1; i <= ncolors; ++i) {
        const std::string line = lines[i];
        ASSERT_GT(line.size(), static_cast<std::size_t>(cpp)) << line;
        EXPECT_TRUE(std::regex_match(line.substr(cpp), colourLine)) << line;
        // set::insert returns false in .second when the key was already present, which flags a
        // duplicate key.
        EXPECT_TRUE(keys.insert(line.substr(0, cpp)).second) << "duplicate key in " << line;
    }
    for (int r = 0; r < h; ++r) {
        const std::string row = lines[1 + ncolors + r];
        // Each row has w keys of cpp characters each; a 32-pixel row with one-character keys is 32
        // characters long.
        ASSERT_EQ(row.size(), static_cast<std::size_t>(w * cpp)) << "row " << r;
        for (std::size_t p = 0; p < row.size(); p += cpp) {
            // Every pixel key must be one declared on a colour line; an undeclared key counts 0.
            EXPECT_EQ(keys.count(row.substr(p, cpp)), 1u) << "row " << r << " column " << p / cpp;
        }
    }
}

TEST(Icons, EachIconHasBothSizesAsSixteenColourXpm) {
    const ResourceModule& program = res::ProgramResources();
    for (int id : {IDR_MAIN, IDI_DOCUMENT}) {
        for (int size : {32, 16}) {
            SCOPED_TRACE("icon " + std::to_string(id) + " size " + std::to_string(size));
            ExpectValidXpm(program.FindIcon(id, size), size);
        }
    }
    // The two icons must not share storage at 32 pixels.
    EXPECT_NE(program.FindIcon(IDR_MAIN, 32).data(), program.FindIcon(IDI_DOCUMENT, 32).data());
    // A size that is not provided (48) and an unknown id (130) both give empty spans, not a
    // fallback image.
    EXPECT_TRUE(program.FindIcon(IDR_MAIN, 48).empty());
    EXPECT_TRUE(program.FindIcon(130, 32).empty());
}

}  // namespace
