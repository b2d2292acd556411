#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/ResourceTypes.h"

// The resources a program hands to the framework: it registers one module
// at start and the framework finds strings, dialog templates, menus, icons
// and the version in it by id, as a classic framework loads them from its
// executable. The framework itself holds no program's resources. Nothing
// here depends on Qt.
namespace platform {

struct ResourceModule {
    std::span<const StringEntry> strings;  // sorted by id
    std::span<const DialogTemplate* const> dialogs;
    std::span<const MenuResource> menus;
    std::span<const IconImage> icons;
    const VersionInfo* version = nullptr;
    // The icon every dialog shows in its title bar.
    int applicationIcon = 0;
    // What --help prints first, before the framework's long options and the
    // program's; "%1" stands for the name the program was started by.
    const char* commandLineHelp = nullptr;

    // The UTF-8 text of string `id`, or nullptr when there is none.
    const char* FindString(int id) const;
    // The dialog template `id`, or nullptr.
    const DialogTemplate* FindDialog(int id) const;
    // The top-level pop-ups of menu bar `id`; empty when there is none.
    std::span<const MenuItem> FindMenu(int id) const;
    // The lines of icon `id` at `size` pixels square in XPM form; empty
    // when there is no such image. Qt loads one with QPixmap(lines.data()).
    std::span<const char* const> FindIcon(int id, int size) const;
};

// Makes `module` the one the framework looks in. The module must outlive
// every lookup; registering again replaces it. Until a module is registered
// the framework finds nothing, as in a module without resources. Storing the
// module looks nothing up, so a program may register it from its
// application object's constructor.
void AfxSetResourceModule(const ResourceModule& module);
const ResourceModule& AfxGetResourceModule();

// String `id` of the registered module, or nullptr.
const char* LoadResourceString(int id);

// A document string (the string with a document template's id) holds seven
// fields separated by line feeds; an empty field means "use the framework's
// default".
enum class DocString {
    WindowTitle = 0,
    DocName = 1,
    FileNewName = 2,
    FilterName = 3,
    FilterExt = 4,
    RegFileTypeId = 5,
    RegFileTypeName = 6,
};

// Field `index` of `text` split on '\n'; empty when the text has fewer fields.
std::string_view NthSubstring(std::string_view text, int index);

// One field of document string `id` of `module`; empty when there is no
// such string.
std::string_view DocumentSubstring(const ResourceModule& module, int id, DocString field);

// `text` with its first "%1" replaced by `arg`.
std::string FormatString1(std::string_view text, std::string_view arg);
// `text` with each "%1" to "%9" replaced by args[0] to args[8]; a number
// beyond the arguments stays as it is.
std::string FormatStrings(std::string_view text, std::initializer_list<std::string_view> args);

// The file version as "major.minor.build.revision".
std::string FileVersionText(const VersionInfo& version);

}  // namespace platform
