#include "form/ModelEquations.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace form {

namespace {

using platform::CRect;
using platform::CWnd;

// The form's own texts of the four labels, as the template has them.
constexpr std::array<std::string_view, 4> kNormalForm{"x' = -y + A x - (x  + y  ) x", "y' = x + A y - (x  + y  ) y",
                                                      "2    2", "2    2"};

constexpr std::array<std::string_view, 2> kSubcritical{
    "x' = -y + A x + (x\u00b2 + y\u00b2) x - (x\u00b2 + y\u00b2)\u00b2 x",
    "y' = x + A y + (x\u00b2 + y\u00b2) y - (x\u00b2 + y\u00b2)\u00b2 y"};

}  // namespace

void ModelEquations::Attach(const CWnd& form) {
    // The two labels of raised "2"s share their text: the first is the x'
    // line's (it lies above it), the second the y' line's.
    std::size_t squares = 2;
    for (const std::unique_ptr<CWnd>& child : form.Children()) {
        const std::string text = child->GetWindowText();
        std::size_t slot = m_labels.size();
        if (text == kNormalForm[0]) slot = 0;
        if (text == kNormalForm[1]) slot = 1;
        if (text == kNormalForm[2] && squares < m_labels.size()) slot = squares++;
        if (slot == m_labels.size()) continue;
        Label& label = m_labels[slot];
        label.window = child.get();
        label.text = text;
        child->GetWindowRect(&label.box);
        form.ScreenToClient(&label.box);
    }
}

void ModelEquations::Show(core::ModelKind model) {
    const bool subcritical = model == core::ModelKind::kSubcritical;
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const Label& label = m_labels[i];
        if (label.window == nullptr) continue;
        if (i >= kSubcritical.size()) {
            label.window->ShowWindow(subcritical ? platform::SW_HIDE : platform::SW_SHOW);
            continue;
        }
        label.window->SetWindowText(subcritical ? kSubcritical[i] : std::string_view(label.text));
        CRect box = label.box;
        if (subcritical) box.right = box.left + std::max(box.Width(), label.window->GetTextWidth() + 1);
        label.window->MoveWindow(box);
    }
}

}  // namespace form
