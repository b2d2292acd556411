#pragma once

#include <array>
#include <cstdint>
#include <span>

// Plain data shapes of resources. A program builds its tables from these
// types at compile time and registers them as a ResourceModule; the
// framework reads them to create widgets, menus, icons and strings. Nothing
// here depends on Qt.
// Marks a text of a resource table as one with translations, looked up in
// `context` (platform::kStringsContext, kDialogsContext or kMenusContext,
// spelled out: Qt's translation tools read the mark as QT_TRANSLATE_NOOP
// and take its context as written). It stands for `text` itself.
#define RESOURCE_TEXT(context, text) text

namespace platform {

enum class ControlClass { Static, Button, Edit, ScrollBar };

// One control of a dialog template. Geometry is in dialog units, relative to
// the dialog's client area; texts are UTF-8 and "" means no text.
struct ControlTemplate {
    ControlClass controlClass;
    int id;
    const char* text;
    int x, y, cx, cy;
    std::uint32_t style;
    int imageId = 0;  // icon resource shown by an SS_ICON static, 0 otherwise
};

// A dialog (or form) template: the window itself and its controls in
// creation order, which is also the tab order.
struct DialogTemplate {
    int id;
    std::uint32_t style;
    int x, y, cx, cy;
    const char* caption;   // "" for a window without a caption
    const char* fontFace;  // used when the style has DS_SETFONT
    int pointSize;
    std::span<const ControlTemplate> controls;
};

// A menu entry. Text marks the access key with '&' before it. A pop-up has
// command 0 and its entries in children; a command item has no children.
struct MenuItem {
    const char* text;
    int command;
    std::span<const MenuItem> children;
};

// A menu bar: its top-level pop-ups in order.
struct MenuResource {
    int id;
    std::span<const MenuItem> popups;
};

struct StringEntry {
    int id;
    const char* text;
};

// One image of an icon: `size` pixels square, as the lines of an XPM image
// (header, colours, pixel rows). An icon may have an image for each size.
struct IconImage {
    int id;
    int size;
    std::span<const char* const> xpm;
};

// A version resource: numeric versions (major, minor, build, revision) and
// the strings shown in file properties.
struct VersionInfo {
    std::array<int, 4> fileVersion;
    std::array<int, 4> productVersion;
    const char* fileDescription;
    const char* fileVersionText;
    const char* internalName;
    const char* legalCopyright;
    const char* originalFilename;
    const char* productName;
    const char* productVersionText;
};

}  // namespace platform
