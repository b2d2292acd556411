/*
 * Calls message handlers through chained message maps. The lookup walks from the object's own map
 * to each base map and returns the first entry that matches. Dispatch then calls whichever handler
 * pointer that entry has filled. OnCmdMsg is dispatch of WM_COMMAND with no further arguments.
 */
#include "platform/CmdTarget.h"

namespace platform {

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap CCmdTarget::messageMap{nullptr, {}};

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->pBaseMap) {
        for (const MessageMapEntry& e : map->entries) {
            if (e.nMessage != nMessage) continue;
            // Only WM_COMMAND entries are matched on code and identifier; any other message takes
            // its first entry by message alone, so a derived map's entry hides its base's.
            if (nMessage == WM_COMMAND && (e.nCode != nCode || e.nID != nID)) continue;
            return &e;
        }
    }
    return nullptr;
}

bool CCmdTarget::DispatchMessage(UINT nMessage, UINT nCode, UINT nID, const MessageArgs& args, int* result) {
    const MessageMapEntry* e = FindMessageEntry(nMessage, nCode, nID);
    if (e == nullptr) return false;
    if (e->pfn != nullptr) {
        (this->*(e->pfn))();
    } else if (e->pfnHScroll != nullptr) {
        (this->*(e->pfnHScroll))(args.nSBCode, args.nPos, args.pScrollBar);
    } else if (e->pfnCreate != nullptr) {
        const int created = (this->*(e->pfnCreate))(args.pCreate);
        if (result != nullptr) *result = created;
    } else if (e->pfnKey != nullptr) {
        (this->*(e->pfnKey))(args.nChar, args.nRepCnt, args.nFlags);
    } else if (e->pfnSize != nullptr) {
        (this->*(e->pfnSize))(args.nType, args.cx, args.cy);
    } else {
        // An entry with no handler pointer set counts as not handled.
        return false;
    }
    return true;
}

bool CCmdTarget::OnCmdMsg(UINT nID, UINT nCode) { return DispatchMessage(WM_COMMAND, nCode, nID); }

}  // namespace platform
