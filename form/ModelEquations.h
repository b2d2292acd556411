#pragma once

#include <array>

#include "core/ParameterSet.h"
#include "platform/Afx.h"
#include "platform/Wnd.h"

namespace form {

// The form's two equation lines, which show the model the runs integrate.
// The normal form's lines are the form's own: plain text with two blanks
// after each squared letter and the raised "2"s in a label above. The
// subcritical form's longer lines carry their powers as superscript
// characters; their labels widen to their text, and the labels of raised
// "2"s are hidden. Going back to the normal form restores the form's
// labels exactly.
class ModelEquations {
public:
    // Finds the four labels among the form's controls; call once the form
    // exists. Without them it shows nothing.
    void Attach(const platform::CWnd& form);
    void Show(core::ModelKind model);

private:
    struct Label {
        platform::CWnd* window = nullptr;
        platform::CRect box;
        std::string text;
    };
    // The x' and y' lines, then the labels of their raised "2"s.
    std::array<Label, 4> m_labels{};
};

}  // namespace form
