/*
 * Shows a modal Qt save dialog owned by the top-level window of the parent's widget, and returns
 * the first chosen path as UTF-8 text, or nothing when the dialog is cancelled or yields no file.
 */
#include "platform/SaveFileDialog.h"

#include <QFileDialog>
#include <QString>

#include "platform/Wnd.h"

namespace platform {

namespace {

// Converts using the view's length, so the view need not end in a null character.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

std::optional<std::string> AskSaveFileName(CWnd* parent, std::string_view caption, std::string_view filter,
                                           std::string_view suffix, const std::string& folder,
                                           std::string_view suggestedName) {
    // With no parent, or a parent without a widget, the dialog has no owner and opens on its own.
    QWidget* owner = parent != nullptr && parent->GetWidget() != nullptr ? parent->GetWidget()->window() : nullptr;
    QFileDialog dialog(owner, FromUtf8(caption), QString::fromStdString(folder), FromUtf8(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(FromUtf8(suffix));
    dialog.selectFile(FromUtf8(suggestedName));
    // Reading the selection after exec() returns is reliable because the dialog object stays alive
    // until this function ends.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace platform
