#pragma once

#include <span>

#include "platform/Afx.h"
#include "platform/Object.h"

namespace platform {

class CCmdTarget;
class CWnd;
class CScrollBar;

// Handler shapes a message map can hold, as members of the map's class seen
// from CCmdTarget (the map is only ever consulted on objects of that class).
using AFX_PMSG = void (CCmdTarget::*)();
using AFX_PMSG_HSCROLL = void (CCmdTarget::*)(UINT, UINT, CScrollBar*);
using AFX_PMSG_CREATE = int (CCmdTarget::*)(CREATESTRUCT*);
using AFX_PMSG_KEY = void (CCmdTarget::*)(UINT, UINT, UINT);
using AFX_PMSG_SIZE = void (CCmdTarget::*)(UINT, int, int);

// What a message carries besides its code and identifier.
struct MessageArgs {
    UINT nSBCode = 0;                  // WM_HSCROLL
    UINT nPos = 0;                     // WM_HSCROLL
    CScrollBar* pScrollBar = nullptr;  // WM_HSCROLL
    CREATESTRUCT* pCreate = nullptr;   // WM_CREATE
    UINT nChar = 0;                    // WM_KEYDOWN: the virtual key code
    UINT nRepCnt = 0;                  // WM_KEYDOWN
    UINT nFlags = 0;                   // WM_KEYDOWN
    UINT nType = 0;                    // WM_SIZE
    int cx = 0;                        // WM_SIZE: the new client width
    int cy = 0;                        // WM_SIZE: the new client height
};

// One entry of a message map: message, notification code, control or
// command identifier, and the handler in the shape the message needs.
struct MessageMapEntry {
    UINT nMessage = 0;
    UINT nCode = 0;
    UINT nID = 0;
    AFX_PMSG pfn = nullptr;
    AFX_PMSG_HSCROLL pfnHScroll = nullptr;
    AFX_PMSG_CREATE pfnCreate = nullptr;
    AFX_PMSG_KEY pfnKey = nullptr;
    AFX_PMSG_SIZE pfnSize = nullptr;
};

// A class's ordered table of entries, chained to its base class's map.
struct MessageMap {
    const MessageMap* pBaseMap;
    std::span<const MessageMapEntry> entries;
};

// Builders of map entries, one per kind of entry the program uses. They
// convert a derived class's member function to the map's shape; the map is
// only ever consulted on objects of that class.
namespace msgmap {

template <class T>
constexpr MessageMapEntry Command(UINT id, void (T::*fn)()) {
    return {WM_COMMAND, 0, id, static_cast<AFX_PMSG>(fn)};
}

template <class T>
constexpr MessageMapEntry BnClicked(UINT id, void (T::*fn)()) {
    return {WM_COMMAND, BN_CLICKED, id, static_cast<AFX_PMSG>(fn)};
}

template <class T>
constexpr MessageMapEntry EnChange(UINT id, void (T::*fn)()) {
    return {WM_COMMAND, EN_CHANGE, id, static_cast<AFX_PMSG>(fn)};
}

template <class T>
constexpr MessageMapEntry HScroll(void (T::*fn)(UINT, UINT, CScrollBar*)) {
    return {WM_HSCROLL, 0, 0, nullptr, static_cast<AFX_PMSG_HSCROLL>(fn)};
}

template <class T>
constexpr MessageMapEntry Create(int (T::*fn)(CREATESTRUCT*)) {
    return {WM_CREATE, 0, 0, nullptr, nullptr, static_cast<AFX_PMSG_CREATE>(fn)};
}

template <class T>
constexpr MessageMapEntry KeyDown(void (T::*fn)(UINT, UINT, UINT)) {
    return {WM_KEYDOWN, 0, 0, nullptr, nullptr, nullptr, static_cast<AFX_PMSG_KEY>(fn)};
}

template <class T>
constexpr MessageMapEntry Size(void (T::*fn)(UINT, int, int)) {
    return {WM_SIZE, 0, 0, nullptr, nullptr, nullptr, nullptr, static_cast<AFX_PMSG_SIZE>(fn)};
}

// A message of the program's own (WM_APP and above), as PostMessage sends it.
template <class T>
constexpr MessageMapEntry Message(UINT message, void (T::*fn)()) {
    return {message, 0, 0, static_cast<AFX_PMSG>(fn)};
}

}  // namespace msgmap

// Declares a class's message map. A class with entries also declares
// `static const MessageMapEntry kMessageEntries[];` and defines both in its
// source file.
#define DECLARE_MESSAGE_MAP()                       \
protected:                                          \
    static const ::platform::MessageMap messageMap; \
    const ::platform::MessageMap* GetMessageMap() const override { return &messageMap; }

// An object that receives commands through its message map.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Looks the command up in this object's map chain and calls its handler.
    // Yields whether a handler was found. Derived classes route further
    // (view to document, frame to view and application).
    virtual bool OnCmdMsg(UINT nID, UINT nCode);

    // The one place handlers are called: looks (message, code, id) up in the
    // map chain and calls the entry's handler with `args`. Yields whether a
    // handler ran; a WM_CREATE handler's result goes to `result`.
    bool DispatchMessage(UINT nMessage, UINT nCode, UINT nID, const MessageArgs& args = {}, int* result = nullptr);

    // The first entry of the map chain for (message, code, id), or nullptr.
    const MessageMapEntry* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

protected:
    virtual const MessageMap* GetMessageMap() const { return &messageMap; }
    static const MessageMap messageMap;
};

}  // namespace platform
