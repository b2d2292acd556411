#include "platform/CmdTarget.h"

namespace platform {

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap CCmdTarget::messageMap{nullptr, {}};

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->pBaseMap) {
        for (const MessageMapEntry& e : map->entries) {
            if (e.nMessage != nMessage) continue;
            if (nMessage == WM_COMMAND && (e.nCode != nCode || e.nID != nID)) continue;
            return &e;
        }
    }
    return nullptr;
}

bool CCmdTarget::OnCmdMsg(UINT nID, UINT nCode) {
    const MessageMapEntry* e = FindMessageEntry(WM_COMMAND, nCode, nID);
    if (e == nullptr || e->pfn == nullptr) return false;
    (this->*(e->pfn))();
    return true;
}

}  // namespace platform
