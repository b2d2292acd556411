#pragma once

#include <functional>
#include <vector>

#include "platform/Controls.h"
#include "platform/DataExchange.h"
#include "platform/Wnd.h"
#include "res/resource.h"

namespace controls_test {

using namespace platform;

// A window that owns template controls and records what reaches it through
// its message map: a few command notifications and every WM_HSCROLL.
class RecordingOwner : public CWnd {
public:
    struct Command {
        UINT code;
        int id;
        bool operator==(const Command&) const = default;
    };
    struct Scroll {
        UINT code;
        UINT pos;
        CScrollBar* bar;
        int barPosDuringCall;  // the bar's position when the handler ran
    };

    std::vector<Command> commands;
    std::vector<Scroll> scrolls;
    // What the scroll handler does after recording (nothing by default).
    std::function<void(UINT code, UINT pos, CScrollBar* bar)> onScroll;
    // Runs inside each data exchange.
    std::function<void()> duringExchange;

    void DoDataExchange(CDataExchange*) override {
        if (duringExchange) duringExchange();
    }

    void OnChangeA() { commands.push_back({EN_CHANGE, IDC_EDIT_A}); }
    void OnChangeX0() { commands.push_back({EN_CHANGE, IDC_EDIT_X0}); }
    void OnClickDraw() { commands.push_back({BN_CLICKED, IDC_BUTTON_DRAW}); }
    void OnClickNullcline() { commands.push_back({BN_CLICKED, IDC_CHECK_NULLCLINE}); }
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
        scrolls.push_back({code, pos, bar, bar != nullptr ? bar->GetScrollPos() : -1});
        if (onScroll) onScroll(code, pos, bar);
    }

    std::vector<UINT> ScrollCodes() const {
        std::vector<UINT> codes;
        for (const Scroll& s : scrolls) codes.push_back(s.code);
        return codes;
    }

protected:
    DECLARE_MESSAGE_MAP()
    static const MessageMapEntry kMessageEntries[];
};

}  // namespace controls_test
