#include "platform/ProgressDialog.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QString>

#include "platform/Wnd.h"

namespace platform {

namespace {

constexpr int kShowAfterMilliseconds = 500;

}  // namespace

CProgressDialog::CProgressDialog(CWnd* parent, std::string_view text, int maximum) {
    QWidget* owner = parent != nullptr && parent->GetWidget() != nullptr ? parent->GetWidget()->window() : nullptr;
    const QString label = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Made without a button text, the dialog names its Cancel button in the
    // user's language.
    m_dialog = std::make_unique<QProgressDialog>(owner);
    // Captioned as the window whose work it shows (the form's, the
    // diagram's), not with the program's file name Qt would put there.
    if (owner != nullptr) m_dialog->setWindowTitle(owner->windowTitle());
    m_dialog->setLabelText(label);
    m_dialog->setRange(0, maximum);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(kShowAfterMilliseconds);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setValue(0);
}

CProgressDialog::~CProgressDialog() = default;

bool CProgressDialog::SetPos(int value) {
    if (value > m_dialog->maximum()) m_dialog->setMaximum(value);
    // A modal dialog handles the events waiting as its value changes; the
    // call keeps it answering even when the value stays.
    m_dialog->setValue(value);
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

}  // namespace platform
