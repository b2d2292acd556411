// Modal dialogs from templates, message boxes and Qt's Japanese texts. The
// modal loops are driven from inside by a timer that waits for the modal
// window, inspects it and sends it keys or clicks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/Controls.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Translations.h"
#include "res/resource.h"

namespace {

using namespace platform;

// Runs `step` on the active modal window as soon as one is up. Should none
// appear, or the step leave it open, the fail-safe closes whatever is modal
// after a few seconds so that the test fails instead of hanging.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget*)> step) : m_step(std::move(step)) {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            m_poll.stop();
            m_ran = true;
            m_step(modal);
        });
        m_poll.start();
        m_failSafe.setSingleShot(true);
        QObject::connect(&m_failSafe, &QTimer::timeout, [this] {
            m_timedOut = true;
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        m_failSafe.start(5000);
    }

    bool Ran() const { return m_ran && !m_timedOut; }

private:
    std::function<void(QWidget*)> m_step;
    QTimer m_poll;
    QTimer m_failSafe;
    bool m_ran = false;
    bool m_timedOut = false;
};

// The About box's template with the loads and saves of its exchange counted.
class CountingAbout : public CDialog {
public:
    CountingAbout() : CDialog(IDD_ABOUT) {}
    int loads = 0;
    int saves = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { ++(pDX->m_bSaveAndValidate ? saves : loads); }
};

QPushButton* OkButton(CDialog& dialog) { return qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)->GetWidget()); }

TEST(DialogTest, AboutBoxIsBuiltFromItsTemplate) {
    CountingAbout about;
    ModalDriver driver([&](QWidget* modal) {
        EXPECT_EQ(modal, about.GetDialog());
        EXPECT_EQ(modal->windowTitle(), QString::fromUtf8("quorvel01のﾊﾞｰｼﾞｮﾝ情報"));
        EXPECT_EQ(modal->size(), QSize(353, 83));
        EXPECT_FALSE(modal->windowIcon().isNull());
        const CWnd* icon = nullptr;
        const CWnd* name = nullptr;
        for (const auto& child : about.Children()) {
            const auto* label = qobject_cast<const QLabel*>(child->GetWidget());
            if (label == nullptr) continue;
            if (!label->pixmap().isNull()) icon = child.get();
            if (label->text() == "Quorvel Ver. 1.0") name = child.get();
        }
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(qobject_cast<const QLabel*>(icon->GetWidget())->pixmap().size(), QSize(32, 32));
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->IsKindOf(RUNTIME_CLASS(CStatic)));
        QPushButton* ok = OkButton(about);
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(ok->text(), QString("OK"));
        // OK is the only control that takes the focus.
        for (const auto& child : about.Children()) {
            EXPECT_EQ(child->GetWidget()->focusPolicy() != Qt::NoFocus, child->GetWidget() == ok);
        }
        EXPECT_EQ(about.loads, 1);  // OnInitDialog loaded the members
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(about.saves, 0);  // Esc does not save
}

TEST(DialogTest, KeysAndButtonsEndTheDialog) {
    struct Case {
        const char* name;
        std::function<void(CDialog&, QWidget*)> act;
        int result;
        int saves;
    };
    const Case cases[] = {
        {"Enter", [](CDialog&, QWidget* m) { QTest::keyClick(m, Qt::Key_Return); }, IDOK, 1},
        {"Esc", [](CDialog&, QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); }, IDCANCEL, 0},
        {"OK clicked", [](CDialog& d, QWidget*) { QTest::mouseClick(OkButton(d), Qt::LeftButton); }, IDOK, 1},
        {"close box", [](CDialog&, QWidget* m) { m->close(); }, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingAbout about;
        ModalDriver driver([&](QWidget* modal) { c.act(about, modal); });
        EXPECT_EQ(about.DoModal(), c.result);
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(about.saves, c.saves);
    }
}

// A dialog whose OnCancel refuses to end, and whose init can end it early.
class StubbornAbout : public CDialog {
public:
    StubbornAbout() : CDialog(IDD_ABOUT) {}
    int cancels = 0;
    bool endInInit = false;

    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        if (endInInit) EndDialog(42);
        return true;
    }
    void OnCancel() override { ++cancels; }
};

TEST(DialogTest, EscGoesThroughTheOverriddenOnCancel) {
    StubbornAbout dialog;
    ModalDriver driver([&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_Escape);
        modal->close();
        EXPECT_TRUE(modal->isVisible());  // OnCancel did not end it
        QTest::mouseClick(OkButton(dialog), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(dialog.cancels, 2);
}

TEST(DialogTest, ReturnsAtOnceWhenEndedBeforeItShows) {
    StubbornAbout dialog;
    dialog.endInInit = true;
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_FALSE(dialog.GetDialog()->isVisible());
}

TEST(DialogTest, RunsAgainWithTheSameControls) {
    CountingAbout about;
    for (int run = 0; run < 2; ++run) {
        ModalDriver driver([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
        EXPECT_EQ(about.DoModal(), IDOK);
        EXPECT_TRUE(driver.Ran());
    }
    EXPECT_EQ(about.Children().size(), 4u);
    EXPECT_EQ(about.loads, 2);
}

TEST(DialogTest, MissingTemplateYieldsMinusOne) {
    CDialog dialog(12345);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.GetDialog(), nullptr);
}

TEST(DialogTest, IsOwnedByTheActiveWindow) {
    QWidget main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    CDialog about(IDD_ABOUT);
    ModalDriver driver([&](QWidget* modal) {
        EXPECT_EQ(modal->parentWidget(), &main);
        EXPECT_TRUE(modal->isModal());
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ran());
}

// ---- Message boxes ------------------------------------------------------------

TEST(MessageBoxTest, ShowsTheTextUnderTheProgramsTitle) {
    struct Case {
        UINT type;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MB_OK, QMessageBox::Warning},
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Warning},
        {0x40, QMessageBox::Information},
        {0x10, QMessageBox::Critical},
    };
    QWidget main;
    main.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), QString(kMessageBoxObjectName));
            EXPECT_EQ(box->windowTitle(), QString("quorvel01"));
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->text(), QString::fromUtf8("x_max が小さすぎます & <b>"));
            EXPECT_EQ(box->parentWidget(), &main);
            EXPECT_EQ(box->buttons().size(), 1);
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(AfxMessageBox("x_max が小さすぎます & <b>", c.type), IDOK);
        EXPECT_TRUE(driver.Ran());
    }
}

// A short text must not make a box so narrow that a title bar cuts its
// caption: the box leaves room for "quorvel01" in a bold title font beside
// an icon and three title-bar buttons.
TEST(MessageBoxTest, IsWideEnoughForItsCaption) {
    QFont title = QApplication::font();
    title.setPointSizeF(11.0);
    title.setBold(true);
    const int needed = QFontMetrics(title).horizontalAdvance(QStringLiteral("quorvel01")) + 3 * 24 + 16;
    int width = 0;
    ModalDriver driver([&](QWidget* modal) {
        width = modal->width();
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
    });
    AfxMessageBox("x");
    ASSERT_TRUE(driver.Ran());
    EXPECT_GE(width, needed);
    EXPECT_GE(width, MessageBoxWidthForCaption(QStringLiteral("quorvel01")));
}

TEST(MessageBoxTest, TakesTheTextFromAStringResource) {
    ModalDriver driver([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8("数字を入力してください。"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        QTest::keyClick(box, Qt::Key_Escape);  // the only button answers Esc too
    });
    EXPECT_EQ(AfxMessageBox(AFX_IDP_PARSE_REAL, MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_TRUE(driver.Ran());
}

// The About box's template as a modeless window: shown at once, owned by
// its parent's window, which goes on taking input; Esc hides it. Keys it does
// not leave to a control reach its message map as WM_KEYDOWN, with the
// shift state of that key.
class KeyedAbout : public CDialog {
public:
    KeyedAbout() : CDialog(IDD_ABOUT) {}
    struct Key {
        UINT nChar;
        bool shift;
    };
    std::vector<Key> keys;
    void OnKeyDown(UINT nChar, UINT, UINT) { keys.push_back({nChar, GetKeyState(static_cast<int>(VK_SHIFT)) < 0}); }

protected:
    DECLARE_MESSAGE_MAP()
    static const MessageMapEntry kMessageEntries[];
};
const MessageMapEntry KeyedAbout::kMessageEntries[] = {msgmap::KeyDown(&KeyedAbout::OnKeyDown)};
const MessageMap KeyedAbout::messageMap{&CDialog::messageMap, kMessageEntries};

TEST(DialogTest, ModelessDialogShowsAtOnceAndTakesKeys) {
    QWidget owner;
    owner.show();
    CWnd ownerWnd;
    ownerWnd.Attach(&owner, 0, nullptr);
    KeyedAbout about;
    ASSERT_TRUE(about.Create(IDD_ABOUT, &ownerWnd));
    EXPECT_FALSE(about.Create(IDD_ABOUT, &ownerWnd)) << "made once";
    QDialog* window = about.GetDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_TRUE(about.IsWindowVisible());

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        UINT nChar;
        bool shift;
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, VK_RIGHT, false},
        {Qt::Key_Left, Qt::ShiftModifier, VK_LEFT, true},
        {Qt::Key_Home, Qt::NoModifier, VK_HOME, false},
        {Qt::Key_PageDown, Qt::ShiftModifier, VK_NEXT, true},
        {Qt::Key_A, Qt::NoModifier, 0, false},  // not a key the map is given
    };
    for (const auto& c : cases) {
        about.keys.clear();
        QTest::keyClick(window, c.key, c.mods);
        if (c.nChar == 0) {
            EXPECT_TRUE(about.keys.empty());
            continue;
        }
        ASSERT_EQ(about.keys.size(), 1u);
        EXPECT_EQ(about.keys[0].nChar, c.nChar);
        EXPECT_EQ(about.keys[0].shift, c.shift);
    }
    // Outside a key message the state is the keyboard's own: nothing held.
    EXPECT_EQ(GetKeyState(static_cast<int>(VK_SHIFT)), 0);

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(about.GetDialog(), window) << "hidden, not destroyed";
    about.ShowWindow(SW_SHOW);
    EXPECT_TRUE(window->isVisible());
}

// ---- Translations ---------------------------------------------------------------

TEST(TranslationsTest, StandardButtonsReadInJapanese) {
    ASSERT_TRUE(InstallTranslations(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("キャンセル"));
    QString okText;
    ModalDriver driver([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        okText = box->button(QMessageBox::Ok)->text();
        box->button(QMessageBox::Ok)->click();
    });
    AfxMessageBox("test");
    EXPECT_TRUE(driver.Ran());
    std::printf("OK button text with the Japanese translation: \"%s\"\n", qPrintable(okText));
    EXPECT_EQ(okText, QCoreApplication::translate("QPlatformTheme", "OK"));
}

}  // namespace
