#pragma once

#include <cstdint>

// Style bits carried by dialog and control templates. The framework layer
// turns them into widget properties; the values are fixed because the
// resource tables store the combined words.
namespace platform {

// Window styles (upper word): shared by every kind of window.
inline constexpr std::uint32_t WS_POPUP = 0x80000000u;
inline constexpr std::uint32_t WS_CHILD = 0x40000000u;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000u;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000u;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000u;
inline constexpr std::uint32_t WS_BORDER = 0x00800000u;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000u;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000u;  // the user may resize it
inline constexpr std::uint32_t WS_GROUP = 0x00020000u;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000u;
// On a top-level frame the tab-stop bit means "has a maximise box"; the
// meaning depends on whether the window is a control or a frame.
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000u;

// Dialog styles (lower word of a dialog template).
inline constexpr std::uint32_t DS_SETFONT = 0x40u;
inline constexpr std::uint32_t DS_MODALFRAME = 0x80u;

// Static control styles. The low nibble is a kind, not a set of flags:
// compare it with SS_TYPEMASK applied, never test it bit by bit.
inline constexpr std::uint32_t SS_LEFT = 0x0u;
inline constexpr std::uint32_t SS_ICON = 0x3u;
inline constexpr std::uint32_t SS_WHITERECT = 0x6u;
inline constexpr std::uint32_t SS_TYPEMASK = 0x1Fu;
inline constexpr std::uint32_t SS_NOPREFIX = 0x80u;
inline constexpr std::uint32_t SS_SUNKEN = 0x1000u;

// Button styles. Like the static kinds, the low nibble is a kind.
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0u;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1u;
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3u;
// A radio button that checks itself when clicked and unchecks the other
// radio buttons of its window.
inline constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x9u;
inline constexpr std::uint32_t BS_TYPEMASK = 0xFu;

// Edit styles.
inline constexpr std::uint32_t ES_LEFT = 0x0u;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x80u;

// Scroll bar styles.
inline constexpr std::uint32_t SBS_HORZ = 0x0u;

}  // namespace platform
