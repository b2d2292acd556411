#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "res/Strings.h"
#include "res/resource.h"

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

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

}  // namespace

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
    QMessageBox box(IconOf(nType), Utf8(res::LoadResourceString(AFX_IDS_APP_TITLE)), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QString::fromLatin1(kMessageBoxObjectName));
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return IDOK;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    const char* text = res::LoadResourceString(static_cast<int>(nIDPrompt));
    return AfxMessageBox(std::string_view(text != nullptr ? text : ""), nType, nIDHelp);
}

}  // namespace platform
