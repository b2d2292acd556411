#pragma once

class QWidget;

namespace platform {

// A form writes a superscript the classic way: its text leaves two blanks
// after the letter, and a label of its own, a few units higher, holds the
// digits. The digits were placed over those blanks as the form's original
// font measured them. Every other font gives the text other widths, so this
// places each run of digits again over its blanks as the form's font
// measures them. A label of digits that overlaps no text label with as many
// gaps as it has digit runs is left where it is.
void AlignRaisedDigits(QWidget* form);

}  // namespace platform
