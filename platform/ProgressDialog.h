#pragma once

#include <memory>
#include <string_view>

class QProgressDialog;

namespace platform {

class CWnd;

// A progress dialog over a window while a long task works: a text, a bar
// from 0 to a maximum and a Cancel button. It blocks the rest of the
// program's windows and shows itself only when the task takes longer than
// half a second.
class CProgressDialog {
public:
    CProgressDialog(CWnd* parent, std::string_view text, int maximum);
    ~CProgressDialog();
    CProgressDialog(const CProgressDialog&) = delete;
    CProgressDialog& operator=(const CProgressDialog&) = delete;

    // Moves the bar to `value` (the maximum grows to fit it) and lets the
    // dialog paint and answer its Cancel button; false once the user has
    // cancelled.
    bool SetPos(int value);

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

}  // namespace platform
