#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <utility>

#include "platform/FrameworkIds.h"
#include "platform/PlotWidget.h"
#include "platform/ResourceModule.h"

namespace platform {

namespace {

// The icon field of a message box type and its values.
constexpr UINT kIconMask = 0x00F0;
constexpr UINT kIconHand = 0x0010;
constexpr UINT kIconQuestion = 0x0020;
constexpr UINT kIconAsterisk = 0x0040;

QMessageBox::Icon IconOf(UINT nType) {
    switch (nType & kIconMask) {
        case kIconHand: return QMessageBox::Critical;
        case kIconQuestion: return QMessageBox::Question;
        case kIconAsterisk: return QMessageBox::Information;
        default: return QMessageBox::Warning;  // MB_ICONEXCLAMATION or none
    }
}

QString Utf8(const char* text) { return QString::fromUtf8(text != nullptr ? text : ""); }

// Widens the box so that a window manager's title bar has room for the whole
// caption beside its icon and buttons: Qt sizes a box by its text alone, and
// a short text gave a box whose title bar cut "quorvel01" to "quo… l01".
void FitCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    const int width = MessageBoxWidthForCaption(box.windowTitle());
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

}  // namespace

int MessageBoxWidthForCaption(const QString& caption) {
    // Title bars commonly use a bold face of about 11 points, and put an
    // icon and up to three buttons of about 28 pixels each beside it.
    QFont titleFont = QApplication::font();
    titleFont.setPointSizeF(11.0);
    titleFont.setBold(true);
    constexpr int kIconAndButtons = 4 * 28;
    constexpr int kMargins = 32;
    return QFontMetrics(titleFont).horizontalAdvance(caption) + kIconAndButtons + kMargins;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

int AfxMessageBox(std::string_view utf8Text, UINT nType, UINT) {
    if (const MessageBoxHandler& handler = Handler()) {
        handler(utf8Text);
        return IDOK;
    }
    const QString text = QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
    // Parented to the active window, which stays disabled while the box is up.
    QMessageBox box(IconOf(nType), Utf8(LoadResourceString(AFX_IDS_APP_TITLE)), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QString::fromLatin1(kMessageBoxObjectName));
    box.setTextFormat(Qt::PlainText);
    FitCaption(box);
    // What the plots hold is on the screen before the box opens over them.
    PlotWidget::PresentOpenPlots();
    box.exec();
    return IDOK;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    const char* text = LoadResourceString(static_cast<int>(nIDPrompt));
    return AfxMessageBox(std::string_view(text != nullptr ? text : ""), nType, nIDHelp);
}

}  // namespace platform
