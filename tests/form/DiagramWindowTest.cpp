// The diagram window (分岐図) as the user reaches it: opened from the phase
// plot's menu or by --bifurcation, its texts for A on each side of the
// bifurcation, and A moved with the keys and the slider, which redraws the
// plots as a Draw with that A does.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ImageMagickFrames.h"
#include "ScrollBarParts.h"
#include "UiScript.h"
#include "core/BifurcationDiagram.h"
#include "core/SubcriticalCycles.h"
#include "form/BifurcationDialog.h"
#include "form/DiagramTexts.h"
#include "platform/PlotWidget.h"
#include "platform/ResourceModule.h"
#include "platform/ScrollBar.h"
#include "shell/AppFixture.h"
#include "surface/Raster.h"

namespace apptest {
namespace {

using surface::Raster;

class DiagramWindowTest : public AppFixture {
protected:
    QWidget* FormWidget(int id) const { return View()->GetDlgItem(id)->GetWidget(); }
    QWindow* MainWindow() const { return Frame()->GetWidget()->windowHandle(); }
    void ClickForm(int id, QPoint at, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(MainWindow(), button, {}, FormWidget(id)->mapTo(Frame()->GetWidget(), at));
    }
    void ClickDraw() const { ClickForm(IDC_BUTTON_DRAW, FormWidget(IDC_BUTTON_DRAW)->rect().center()); }
    // Types `text` over a field's selected text, as the user replaces it.
    void TypeInto(int id, const std::string& text) const {
        Edit(id)->SetSel(0, -1);
        QTest::keyClicks(FormWidget(id), QString::fromStdString(text));
    }
    // Right click in the phase plot and 分岐図を表示... in its menu, in the
    // window's language.
    void OpenFromMenu() const {
        UiScript ui;
        ui.menuEntry = QString::fromUtf8(platform::TranslateResourceText(platform::kStringsContext, "分岐図を表示..."));
        ClickForm(IDC_PLOT_PHASE, {60, 60}, Qt::RightButton);
        QApplication::processEvents();
    }
    CBifurcationDialog* Window() const { return View()->Bifurcation(); }
    QWidget* Item(int id) const { return Window()->GetDlgItem(id)->GetWidget(); }
    QString Label(int id) const { return qobject_cast<QLabel*>(Item(id))->text(); }
    Raster& PlotRaster(platform::CWnd* plot) const {
        return qobject_cast<platform::PlotWidget*>(plot->GetWidget())->Raster();
    }
    Raster& FormPlot(int id) const { return PlotRaster(View()->GetDlgItem(id)); }
    Raster& Diagram() const { return PlotRaster(Window()->GetDlgItem(IDC_PLOT_DIAGRAM)); }
    QScrollBar* Slider() const { return qobject_cast<QScrollBar*>(Item(IDC_SCROLL_A)); }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}, int times = 1) const {
        // As the keyboard sends them: to the window's control with the focus.
        QDialog* dialog = Window()->GetDialog();
        for (int i = 0; i < times; ++i)
            QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog, key, mods);
        // The redraw the moves wait for comes once the keys have been read.
        QApplication::processEvents();
    }
    void ClickSlider(QStyle::SubControl part) const {
        QTest::mouseClick(Window()->GetDialog()->windowHandle(), Qt::LeftButton, {},
                          Slider()->mapTo(Window()->GetDialog(), ScrollBarPartRect(Slider(), part).center()));
        QApplication::processEvents();
    }
    // The diagram core/ draws for the form's parameters and its runs.
    Raster ExpectedDiagram() const {
        const Raster& shown = Diagram();
        Raster expected(shown.Width(), shown.Height());
        const std::vector<core::DiagramDot> dots = core::DiagramDots(View()->Runs().Runs());
        core::DrawBifurcationDiagram(expected, View()->Parameters(), std::span<const core::DiagramDot>(dots), 1,
                                     std::span<const core::DiagramDot>(View()->Runs().Trail()));
        return expected;
    }
    static bool Same(const Raster& a, const Raster& b) {
        return a.Width() == b.Width() && a.Height() == b.Height() &&
               std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin());
    }
    struct Plots {
        Raster x, y, phase;
    };
    Plots FormPlots() const { return {FormPlot(IDC_PLOT_X), FormPlot(IDC_PLOT_Y), FormPlot(IDC_PLOT_PHASE)}; }
    // Every text of the open window whole in its box, for every A of the
    // slider's default range, in a narrow window and in a wide one.
    void ExpectEveryTextFits() const;
};

TEST_F(DiagramWindowTest, OpensFromThePhasePlotMenuOverTheMainWindow) {
    ASSERT_TRUE(Start());
    ClickDraw();
    ASSERT_EQ(Window(), nullptr);
    OpenFromMenu();
    ASSERT_NE(Window(), nullptr);
    QDialog* dialog = Window()->GetDialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("分岐図"));
    EXPECT_EQ(dialog->parentWidget(), Frame()->GetWidget());
    EXPECT_TRUE(Same(Diagram(), ExpectedDiagram()));
    // A run over the picture adds its dot; Esc hides the window, the menu
    // shows the same window again.
    ClickForm(IDC_PLOT_PHASE, {170, 120});
    EXPECT_TRUE(Same(Diagram(), ExpectedDiagram()));
    EXPECT_EQ(View()->Runs().Runs().size(), 2u);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    OpenFromMenu();
    EXPECT_EQ(Window()->GetDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(DiagramWindowTest, OpensAtStartWithBifurcation) {
    ASSERT_TRUE(Start({"--bifurcation"}));
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->GetDialog()->isVisible());
    // No run yet: the diagram of the form's A, no legend row.
    EXPECT_TRUE(Same(Diagram(), ExpectedDiagram()));
    EXPECT_EQ(Label(IDC_TEXT_MEASURED),
              QString::fromUtf8("最後の実行（測定値、理論値、差）\n—（まだ実行がありません。描画すると測定します）"));
    EXPECT_FALSE(Item(IDC_LEGEND_TEXT_FIRST)->isVisible());
}

// The linearisation on each side of the bifurcation and at it, and the last
// run measured against the exact solution: its cycle above the bifurcation,
// its decay to the origin below and at it; a run too short for two
// crossings says so (form::DiagramTexts makes every text; here the window
// shows the ones of the form's A and runs).
TEST_F(DiagramWindowTest, TextsForAOnBothSidesOfTheBifurcation) {
    ASSERT_TRUE(Start());
    struct Case {
        const char* a;
        const char* tMax;
        const char* linearisation;
        const char* measured;  // its first line
        const char* last;      // the start of its last line
    };
    const Case cases[] = {
        {"-0.5", "30",
         "平衡点 (0, 0)\n固有値 λ = A ± i = -0.5 ± i\n型: 安定焦点\n周期軌道: なし（A ≤ 0）\nどの軌道も原点へ減衰",
         "最後の実行（A = -0.5）: 原点へ減衰", "回転周期 6.28319（2π = 6.28319、差 "},
        {"0", "30",
         "平衡点 (0, 0)\n固有値 λ = A ± i = 0 ± i\n型: 弱い焦点（非双曲型）\n周期軌道: なし（A ≤ "
         "0）\nどの軌道も原点へ減衰",
         "最後の実行（A = 0）: 原点へ減衰", "回転周期 6.28319（2π = 6.28319、差 "},
        {"1", "30",
         "平衡点 (0, 0)\n固有値 λ = A ± i = 1 ± i\n型: 不安定焦点\n"
         "周期軌道: あり、安定（A > 0）\n半径 √A = 1、周期 2π = 6.28319\n乗数 e^(−4πA) = 3.48734e-06",
         "最後の実行（A = 1）: 周期軌道へ近づく", "周期 6.28319（2π = 6.28319、差 "},
        {"1", "3", nullptr, "最後の実行（A = 1）: 周期軌道へ近づく", "（理論値 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " tmax " + c.tMax);
        TypeInto(IDC_EDIT_A, c.a);
        TypeInto(IDC_EDIT_TMAX, c.tMax);
        ClickDraw();
        if (Window() == nullptr) OpenFromMenu();
        if (c.linearisation != nullptr) {
            EXPECT_EQ(Label(IDC_TEXT_LINEARISATION), QString::fromUtf8(c.linearisation));
        }
        EXPECT_EQ(Label(IDC_TEXT_LINEARISATION),
                  QString::fromStdString(form::LinearisationText(View()->m_a, View()->m_model)));
        EXPECT_EQ(Label(IDC_TEXT_MEASURED), QString::fromStdString(form::MeasuredText(View()->Runs().Runs())));
        const QStringList lines = Label(IDC_TEXT_MEASURED).split('\n');
        EXPECT_EQ(lines.front(), QString::fromUtf8(c.measured));
        EXPECT_TRUE(lines.back().startsWith(QString::fromUtf8(c.last))) << lines.back().toStdString();
        EXPECT_EQ(Label(IDC_LEGEND_TEXT_FIRST), QString::fromUtf8("実行 1: 始点 (0.1, 0)"));
        EXPECT_EQ(PlotRaster(Window()->GetDlgItem(IDC_LEGEND_SWATCH_FIRST)).GetPixel(3, 3), surface::kBlack);
        EXPECT_FALSE(Item(IDC_LEGEND_TEXT_FIRST + 1)->isVisible());
        EXPECT_TRUE(Same(Diagram(), ExpectedDiagram()));
    }
}

// The subcritical form (the view's model): the window's linearisation
// names its cycles, the measured block and the legend compare each run
// with the cycle its start leads to, or with its decay.
TEST_F(DiagramWindowTest, TextsOfTheSubcriticalForm) {
    ASSERT_TRUE(Start());
    View()->m_model = core::ModelKind::kSubcritical;
    struct Case {
        const char* a;
        const char* x0;
        const char* measured;  // its first line
        const char* legend;    // the first line of the run's legend row
    };
    const Case cases[] = {
        {"-0.1", "1.2", "最後の実行（A = -0.1）: 外側の周期軌道へ", "実行 1: 始点 (1.2, 0) → 周期軌道"},
        {"-0.1", "0.2", "最後の実行（A = -0.1）: 原点へ減衰", "実行 1: 始点 (0.2, 0) → 原点"},
        {"-0.5", "1.2", "最後の実行（A = -0.5）: 原点へ減衰", "実行 1: 始点 (1.2, 0) → 原点"},
        {"0", "0.2", "最後の実行（A = 0）: 外側の周期軌道へ", "実行 1: 始点 (0.2, 0) → 周期軌道"},
    };
    TypeInto(IDC_EDIT_TMAX, "60");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " from " + c.x0);
        TypeInto(IDC_EDIT_A, c.a);
        TypeInto(IDC_EDIT_X0, c.x0);
        ClickDraw();
        if (Window() == nullptr) OpenFromMenu();
        ASSERT_EQ(View()->Runs().Runs().size(), 1u);
        EXPECT_EQ(View()->Runs().Runs()[0].params.m_model, core::ModelKind::kSubcritical);
        EXPECT_EQ(Label(IDC_TEXT_LINEARISATION),
                  QString::fromStdString(form::LinearisationText(std::stod(c.a), core::ModelKind::kSubcritical)));
        EXPECT_EQ(Label(IDC_TEXT_MEASURED), QString::fromStdString(form::MeasuredText(View()->Runs().Runs())));
        EXPECT_EQ(Label(IDC_TEXT_MEASURED).split('\n').front(), QString::fromUtf8(c.measured));
        EXPECT_EQ(Label(IDC_LEGEND_TEXT_FIRST).split('\n').front(), QString::fromUtf8(c.legend));
        EXPECT_EQ(Label(IDC_LEGEND_TEXT_FIRST), QString::fromStdString(form::LegendText(1, View()->Runs().Runs()[0])));
    }
    EXPECT_TRUE(Label(IDC_TEXT_LINEARISATION).contains(QString::fromUtf8("r' ≈ r³ > 0")));
}

// Ten presses of → move A by 0.10 into the field; the plots then show the
// runs they showed, from the same starts, as a Draw and a click with that A
// draw them. Shift makes the steps coarse; the slider's arrows and trough
// step as the keys do.
TEST_F(DiagramWindowTest, KeysAndSliderMoveAAndRedrawTheRuns) {
    ASSERT_TRUE(Start());
    ClickDraw();
    const QPoint second(170, 120);
    ClickForm(IDC_PLOT_PHASE, second + QPoint(2, 2));
    OpenFromMenu();
    ASSERT_NE(Window(), nullptr);

    Press(Qt::Key_Right, {}, 10);
    EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), "1.1");
    EXPECT_EQ(View()->m_a, 1.1);
    ASSERT_EQ(View()->Runs().Runs().size(), 2u);
    for (const core::RunRecord& r : View()->Runs().Runs()) EXPECT_EQ(r.params.m_a, 1.1);
    EXPECT_TRUE(Same(Diagram(), ExpectedDiagram()));
    EXPECT_EQ(Slider()->value(), 110);
    const Plots slid = FormPlots();
    const std::string x0 = Edit(IDC_EDIT_X0)->GetWindowText();

    // The same runs from the form: 描画 from the first start with A = 1.1,
    // then the same click.
    TypeInto(IDC_EDIT_X0, "0.1");
    TypeInto(IDC_EDIT_Y0, "0");
    ClickDraw();
    ClickForm(IDC_PLOT_PHASE, second + QPoint(2, 2));
    EXPECT_EQ(Edit(IDC_EDIT_X0)->GetWindowText(), x0);
    const Plots drawn = FormPlots();
    EXPECT_TRUE(Same(slid.phase, drawn.phase));
    EXPECT_TRUE(Same(slid.x, drawn.x));
    EXPECT_TRUE(Same(slid.y, drawn.y));

    struct Step {
        const char* what;
        std::function<void()> act;
        const char* a;
    };
    const Step steps[] = {
        {"shift+left", [this] { Press(Qt::Key_Left, Qt::ShiftModifier); }, "1"},
        {"left x3", [this] { Press(Qt::Key_Left, {}, 3); }, "0.97"},
        {"right arrow", [this] { ClickSlider(QStyle::SC_ScrollBarAddLine); }, "0.98"},
        {"trough left", [this] { ClickSlider(QStyle::SC_ScrollBarSubPage); }, "0.88"},
        {"shift+right x12", [this] { Press(Qt::Key_Right, Qt::ShiftModifier, 12); }, "2.08"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), s.a);
        EXPECT_TRUE(Same(Diagram(), ExpectedDiagram()));
    }
    // Past 1.9 the diagram's range, and the slider's with it, widens to
    // the next round value that keeps A 0.1 inside: 5.
    EXPECT_EQ(Slider()->maximum(), 500);
    EXPECT_EQ(Slider()->minimum(), -100);

    // The window shows each step with the window system's next paint: once
    // the event loop has run, the screen holds the new diagram.
    Press(Qt::Key_Left);
    QApplication::processEvents();
    QWidget* plot = Item(IDC_PLOT_DIAGRAM);
    QWidget* top = plot->window();
    const QRect client = plot->contentsRect().translated(plot->mapTo(top, QPoint(0, 0)));
    const QImage onScreen = top->screen()
                                ->grabWindow(top->winId(), client.x(), client.y(), client.width(), client.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    const Raster& diagram = Diagram();
    const QImage raster(reinterpret_cast<const uchar*>(diagram.Pixels().data()), diagram.Width(), diagram.Height(),
                        diagram.Width() * 4, QImage::Format_RGB32);
    EXPECT_EQ(onScreen, raster);
}

// A typed A is what the window shows and where the next step starts: from
// between two hundredths to the next one that way, saying so.
TEST_F(DiagramWindowTest, ATypedASurvivesASliderStep) {
    ASSERT_TRUE(Start());
    ClickDraw();
    OpenFromMenu();
    ASSERT_NE(Window(), nullptr);
    struct Case {
        Qt::Key key;
        const char* a;
    };
    for (const Case& c : {Case{Qt::Key_Right, "0.34"}, Case{Qt::Key_Left, "0.33"}}) {
        SCOPED_TRACE(c.a);
        TypeInto(IDC_EDIT_A, "0.333");
        QApplication::processEvents();
        EXPECT_TRUE(Label(IDC_TEXT_A).startsWith(QString::fromUtf8("A = 0.333（")));
        EXPECT_TRUE(Label(IDC_TEXT_LINEARISATION).contains(QString::fromUtf8("0.333 ± i")));
        Press(c.key);
        EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), c.a);
        for (const core::RunRecord& r : View()->Runs().Runs()) EXPECT_EQ(r.params.m_a, std::stod(c.a));
        EXPECT_TRUE(Label(IDC_TEXT_A).contains(QString::fromUtf8("0.333 から")));
        // The next step starts from the slider's value and says nothing more.
        Press(c.key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right);
        EXPECT_FALSE(Label(IDC_TEXT_A).contains(QString::fromUtf8("から")));
    }
}

// Every key of a lesson, from A = 1 each time: the arrows (Shift for a
// tenth), Page Up and Page Down as a presenter's remote sends them, Home and
// End to the range's ends.
TEST_F(DiagramWindowTest, KeysOfALesson) {
    ASSERT_TRUE(Start());
    ClickDraw();
    OpenFromMenu();
    ASSERT_NE(Window(), nullptr);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* a;
    };
    const Case cases[] = {
        {Qt::Key_Right, {}, "1.01"},
        {Qt::Key_Left, {}, "0.99"},
        {Qt::Key_Up, {}, "1.01"},
        {Qt::Key_Down, {}, "0.99"},
        {Qt::Key_PageDown, {}, "1.1"},
        {Qt::Key_PageUp, {}, "0.9"},
        {Qt::Key_Right, Qt::ShiftModifier, "1.1"},
        {Qt::Key_Home, {}, "-1"},
        {Qt::Key_End, {}, "2"},
    };
    // The keys move A whichever control of the window has the focus.
    for (const int focus : {IDC_SCROLL_A, IDC_DIAGRAM_DRAW, IDC_DIAGRAM_SAVE}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.a) + " focus " + std::to_string(focus));
            TypeInto(IDC_EDIT_A, "1");
            Item(focus)->setFocus(Qt::TabFocusReason);
            Press(c.key, c.mods);
            EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), c.a);
            EXPECT_EQ(Window()->GetDialog()->focusWidget(), Item(focus));
        }
    }
}

// Keys pressed faster than the runs redraw wait for one redraw, with the
// newest A; the texts show each A as it is pressed.
TEST_F(DiagramWindowTest, MovesMergeIntoOneRedraw) {
    ASSERT_TRUE(Start());
    ClickDraw();
    ClickForm(IDC_PLOT_PHASE, {170, 120});
    OpenFromMenu();
    ASSERT_NE(Window(), nullptr);
    int redraws = 0;
    // Listening changes nothing of the runs.
    auto& runs = const_cast<form::PlotRuns&>(View()->Runs());
    const std::size_t key = runs.Listen([&] { ++redraws; });
    QWidget* focus = Window()->GetDialog()->focusWidget();
    ASSERT_NE(focus, nullptr);
    for (int i = 0; i < 20; ++i) QTest::keyClick(focus, Qt::Key_Right);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(Label(IDC_TEXT_A).startsWith(QString::fromUtf8("A = 1.2（")));
    QApplication::processEvents();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), "1.2");
    for (const core::RunRecord& r : View()->Runs().Runs()) EXPECT_EQ(r.params.m_a, 1.2);
    EXPECT_TRUE(Same(Diagram(), ExpectedDiagram()));
    runs.Unlisten(key);
}

// The window's buttons do what the form's do, by keyboard: Tab reaches
// them, Space presses them; the legend follows.
TEST_F(DiagramWindowTest, ButtonsDrawDrawOverAndClear) {
    ASSERT_TRUE(Start({"--bifurcation"}));
    ASSERT_NE(Window(), nullptr);
    const auto press = [this](int id) {
        QWidget* button = Item(id);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QApplication::processEvents();
    };
    press(IDC_DIAGRAM_DRAW);
    EXPECT_EQ(View()->Runs().Runs().size(), 1u);
    TypeInto(IDC_EDIT_X0, "1.5");
    press(IDC_DIAGRAM_DRAW_OVER);
    ASSERT_EQ(View()->Runs().Runs().size(), 2u);
    EXPECT_EQ(View()->Runs().Runs()[1].params.m_x0, 1.5);
    EXPECT_TRUE(Item(IDC_LEGEND_TEXT_FIRST + 1)->isVisible());
    EXPECT_TRUE(Same(Diagram(), ExpectedDiagram()));
    press(IDC_DIAGRAM_CLEAR);
    EXPECT_TRUE(View()->Runs().Runs().empty());
    EXPECT_FALSE(Item(IDC_LEGEND_TEXT_FIRST)->isVisible());
    // Tab goes round the slider, the model's checked radio button, the
    // follow box and the five buttons.
    QWidget* dialog = Window()->GetDialog();
    std::vector<QWidget*> reached;
    Item(IDC_SCROLL_A)->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 8; ++i) {
        reached.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Tab);
    }
    for (int id : {IDC_SCROLL_A, IDC_DIAGRAM_SUPERCRITICAL, IDC_DIAGRAM_FOLLOW, IDC_DIAGRAM_DRAW, IDC_DIAGRAM_DRAW_OVER,
                   IDC_DIAGRAM_CLEAR, IDC_DIAGRAM_COPY, IDC_DIAGRAM_SAVE})
        EXPECT_NE(std::find(reached.begin(), reached.end(), Item(id)), reached.end()) << id;
}

// The model's radio buttons switch every run and the diagram to the other
// model and the form's equation lines with them, and back to the form's
// own lines exactly; the follow box makes each step of A start the runs
// where they ended. The command line's --model and --follow set both.
TEST_F(DiagramWindowTest, ModelButtonsAndFollowBox) {
    ASSERT_TRUE(Start({"--bifurcation"}));
    ClickDraw();
    const auto click = [this](int id) {
        QTest::mouseClick(Item(id), Qt::LeftButton, {}, QPoint(6, Item(id)->height() / 2));
        QApplication::processEvents();
    };
    const auto checked = [this](int id) { return qobject_cast<QAbstractButton*>(Item(id))->isChecked(); };
    EXPECT_TRUE(checked(IDC_DIAGRAM_SUPERCRITICAL));
    // The form's equation labels: the x' and y' lines and the raised 2s.
    std::vector<platform::CWnd*> lines, squares;
    platform::CWnd* aLabel = nullptr;
    for (const auto& child : View()->Children()) {
        const std::string text = child->GetWindowText();
        if (text.starts_with("x' = ") || text.starts_with("y' = ")) lines.push_back(child.get());
        if (text == "2    2") squares.push_back(child.get());
        if (text == "A =") aLabel = child.get();
    }
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(squares.size(), 2u);
    ASSERT_NE(aLabel, nullptr);
    const auto textOf = [](platform::CWnd* w) { return w->GetWindowText(); };
    const auto boxOf = [](platform::CWnd* w) { return w->GetWidget()->geometry(); };
    const std::vector<std::string> texts{textOf(lines[0]), textOf(lines[1])};
    const std::vector<QRect> boxes{boxOf(lines[0]), boxOf(lines[1])};

    click(IDC_DIAGRAM_SUBCRITICAL);
    EXPECT_TRUE(checked(IDC_DIAGRAM_SUBCRITICAL));
    EXPECT_FALSE(checked(IDC_DIAGRAM_SUPERCRITICAL));
    EXPECT_EQ(View()->m_model, core::ModelKind::kSubcritical);
    ASSERT_EQ(View()->Runs().Runs().size(), 1u);
    const core::RunRecord& run = View()->Runs().Runs()[0];
    EXPECT_EQ(run.params.m_model, core::ModelKind::kSubcritical);
    EXPECT_NEAR(run.cycle->amplitude, core::OuterCycleOf(1.0)->radius, 1e-3);
    EXPECT_TRUE(Same(Diagram(), ExpectedDiagram()));
    for (platform::CWnd* line : lines) {
        EXPECT_NE(textOf(line).find("(x\u00b2 + y\u00b2)\u00b2"), std::string::npos) << textOf(line);
        EXPECT_GE(boxOf(line).width(), line->GetTextWidth()) << "whole on its line";
    }
    for (platform::CWnd* square : squares) EXPECT_FALSE(square->IsWindowVisible());
    // The y' line ends before "A =" on its row.
    EXPECT_LE(boxOf(lines[1]).right(), boxOf(aLabel).left());

    click(IDC_DIAGRAM_SUPERCRITICAL);
    EXPECT_EQ(View()->m_model, core::ModelKind::kSupercritical);
    EXPECT_EQ(View()->Runs().Runs()[0].params.m_model, core::ModelKind::kSupercritical);
    EXPECT_EQ((std::vector<std::string>{textOf(lines[0]), textOf(lines[1])}), texts);
    EXPECT_EQ((std::vector<QRect>{boxOf(lines[0]), boxOf(lines[1])}), boxes);
    for (platform::CWnd* square : squares) EXPECT_TRUE(square->IsWindowVisible());

    // Following, a step of A starts the run where it ended.
    click(IDC_DIAGRAM_FOLLOW);
    EXPECT_TRUE(View()->Following());
    const core::RunEnd end = *View()->Runs().Runs()[0].end;
    Item(IDC_SCROLL_A)->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Right);
    EXPECT_EQ(View()->Runs().Runs()[0].params.m_x0, end.x);
    EXPECT_EQ(View()->Runs().Runs()[0].params.m_y0, end.y);
    EXPECT_EQ(View()->Runs().Trail().size(), 1u);
    click(IDC_DIAGRAM_FOLLOW);
    EXPECT_FALSE(View()->Following());
}

TEST_F(DiagramWindowTest, ModelAndFollowFromTheCommandLine) {
    ASSERT_TRUE(Start({"--bifurcation", "--model", "subcritical", "--follow"}));
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(Item(IDC_DIAGRAM_SUBCRITICAL))->isChecked());
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(Item(IDC_DIAGRAM_FOLLOW))->isChecked());
    EXPECT_EQ(View()->m_model, core::ModelKind::kSubcritical);
    ClickDraw();
    EXPECT_EQ(View()->Runs().Runs()[0].params.m_model, core::ModelKind::kSubcritical);
}

// Every text of the window is whole in its box, for every A of the slider's
// default range, in a narrow window and in a wide one (ctest runs this at
// scale factors 1, 1.25, 1.5 and 2 too), and the boxes lie in the window.
TEST_F(DiagramWindowTest, EveryTextFitsItsBox) {
    ASSERT_TRUE(Start());
    ClickDraw();
    ClickForm(IDC_PLOT_PHASE, {170, 120});
    OpenFromMenu();
    ASSERT_NE(Window(), nullptr);
    ExpectEveryTextFits();
}

// The subcritical form's texts, longer than the normal form's between the
// fold and A = 0, fit as well; its runs from inside and outside the
// unstable cycle fill the legend's rows.
TEST_F(DiagramWindowTest, EveryTextOfTheSubcriticalFormFitsItsBox) {
    ASSERT_TRUE(Start());
    View()->m_model = core::ModelKind::kSubcritical;
    TypeInto(IDC_EDIT_A, "-0.1");
    ClickDraw();
    ClickForm(IDC_PLOT_PHASE, {170, 120});
    ClickForm(IDC_PLOT_PHASE, {120, 70});
    OpenFromMenu();
    ASSERT_NE(Window(), nullptr);
    ExpectEveryTextFits();
}

void DiagramWindowTest::ExpectEveryTextFits() const {
    QDialog* dialog = Window()->GetDialog();
    for (const QSize size : {QSize(300, 780), QSize(640, 460)}) {
        dialog->resize(size);
        QApplication::processEvents();
        TypeInto(IDC_EDIT_A, "-1");
        QApplication::processEvents();
        for (int position = -100; position <= 200; ++position) {
            if (position > -100) Press(Qt::Key_Right);
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty()) continue;
                SCOPED_TRACE(label->text().toStdString());
                const int needed =
                    label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
                ASSERT_LE(needed, label->height()) << size.width() << " A " << position;
                ASSERT_LE(label->geometry().bottom(), dialog->height()) << size.width() << " A " << position;
                ASSERT_LE(label->geometry().right(), dialog->width()) << size.width() << " A " << position;
            }
        }
        EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), "2");
    }
}

// The diagram's menu: its data as CSV (the theory, then a row per run's
// dot) and an animation of it as A sweeps the range in tenths, after which
// A and the runs are as they were.
TEST_F(DiagramWindowTest, TheDiagramsMenuSavesItsDataAndASweep) {
    ASSERT_TRUE(Start());
    ClickDraw();
    OpenFromMenu();
    ASSERT_NE(Window(), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget* diagram = Item(IDC_PLOT_DIAGRAM);
    const auto rightClick = [&] {
        QTest::mouseClick(Window()->GetDialog()->windowHandle(), Qt::RightButton, {},
                          diagram->mapTo(Window()->GetDialog(), QPoint(40, 40)));
        QApplication::processEvents();
    };
    {
        UiScript ui;
        ui.menuEntry = QString::fromUtf8("分岐図のデータを CSV ファイルに保存...");
        ui.fileName = dir.filePath(QStringLiteral("d.csv"));
        rightClick();
        EXPECT_EQ(ui.dialogName, QStringLiteral("diagram.csv"));
        QFile csv(ui.fileName);
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = csv.readAll().split('\n');
        ASSERT_GT(lines.size(), 3);
        EXPECT_EQ(lines.front(), QByteArray("kind,a,equilibrium,cycle_radius,amplitude,run"));
        EXPECT_TRUE(lines[lines.size() - 2].endsWith(",1")) << "the run's dot is the last row";
    }
    const Raster before = Diagram();
    UiScript ui;
    ui.menuEntry = QString::fromUtf8("A を動かすアニメーションとして保存...");
    ui.fileName = dir.filePath(QStringLiteral("sweep.gif"));
    rightClick();
    EXPECT_EQ(ui.dialogName, QStringLiteral("diagram.gif"));
    EXPECT_TRUE(ui.boxes.empty());
    const animationtest::ShownFrames frames = animationtest::ReadShownFrames(ui.fileName);
    // -1 to 2 in tenths.
    ASSERT_EQ(frames.frames.size(), 31u);
    EXPECT_GT(animationtest::DifferentPixels(frames.frames.front(), frames.frames.back()), 0);
    EXPECT_EQ(Edit(IDC_EDIT_A)->GetWindowText(), "1");
    for (const core::RunRecord& r : View()->Runs().Runs()) EXPECT_EQ(r.params.m_a, 1.0);
    EXPECT_TRUE(Same(Diagram(), before));
}

// The diagram's vector save (offered as diagram.svg, PDF by the name) is
// byte for byte what --plot bifurcation --render writes for the same run.
TEST_F(DiagramWindowTest, TheDiagramsVectorSaveEqualsTheCommandLines) {
    ASSERT_TRUE(Start());
    ClickDraw();
    OpenFromMenu();
    ASSERT_NE(Window(), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget* diagram = Item(IDC_PLOT_DIAGRAM);
    for (const char* suffix : {".svg", ".pdf"}) {
        SCOPED_TRACE(suffix);
        UiScript ui;
        ui.menuEntry = QString::fromUtf8("SVG/PDF として保存...");
        ui.fileName = dir.filePath(QStringLiteral("menu") + QString::fromLatin1(suffix));
        QTest::mouseClick(Window()->GetDialog()->windowHandle(), Qt::RightButton, {},
                          diagram->mapTo(Window()->GetDialog(), QPoint(40, 40)));
        QApplication::processEvents();
        EXPECT_EQ(ui.dialogName, QStringLiteral("diagram.svg"));
        EXPECT_TRUE(ui.boxes.empty());
        QFile menu(ui.fileName);
        ASSERT_TRUE(menu.open(QIODevice::ReadOnly));

        const QString rendered = dir.filePath(QStringLiteral("cli") + QString::fromLatin1(suffix));
        QProcess program;
        program.start(QStringLiteral(QUORVEL01_PROGRAM),
                      {QStringLiteral("--plot"), QStringLiteral("bifurcation"), QStringLiteral("--render"), rendered});
        ASSERT_TRUE(program.waitForFinished(60000));
        ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        QFile cli(rendered);
        ASSERT_TRUE(cli.open(QIODevice::ReadOnly));
        const QByteArray bytes = menu.readAll();
        if (std::string(suffix) == ".svg") {
            EXPECT_TRUE(bytes.contains(">A=0</text>")) << "the labels are text";
        }
        EXPECT_EQ(bytes, cli.readAll());
    }
}

}  // namespace
}  // namespace apptest
