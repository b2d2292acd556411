/*
 * Fills RecordingOwner's message map with five handlers: changes in two edit fields, clicks on two
 * buttons, and every horizontal scroll. Lookups that find no entry here fall back to CWnd's own
 * map.
 */
#include "ControlTestSupport.h"

namespace controls_test {

const MessageMapEntry RecordingOwner::kMessageEntries[] = {
    msgmap::EnChange(IDC_EDIT_A, &RecordingOwner::OnChangeA),
    msgmap::EnChange(IDC_EDIT_X0, &RecordingOwner::OnChangeX0),
    msgmap::BnClicked(IDC_BUTTON_DRAW, &RecordingOwner::OnClickDraw),
    msgmap::BnClicked(IDC_CHECK_NULLCLINE, &RecordingOwner::OnClickNullcline),
    msgmap::HScroll(&RecordingOwner::OnHScroll),
};
const MessageMap RecordingOwner::messageMap{&CWnd::messageMap, kMessageEntries};

}  // namespace controls_test
