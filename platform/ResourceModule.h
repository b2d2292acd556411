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
    // The program's compiled translations: <translationFolder>/
    // <translationName>_<language>.qm, a Qt resource folder such as ":/i18n"
    // serving as well as a directory. nullptr: the program has none and
    // shows its texts as they are.
    const char* translationFolder = nullptr;
    const char* translationName = nullptr;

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

// The contexts in which the framework translates the texts of a module:
// the strings of its table, the captions and control texts of its dialog
// templates, the entries of its menus. A program marks each text that has a
// translation with RESOURCE_TEXT and the context it is looked up in.
inline constexpr const char* kStringsContext = "Strings";
inline constexpr const char* kDialogsContext = "Dialogs";
inline constexpr const char* kMenusContext = "Menus";

// Turns a text of `context` into the one the window shows; yields `text`
// itself when it has no translation, and a pointer that stays valid to the
// end of the process otherwise.
using TextTranslator = const char* (*)(const char* context, const char* text);

// Makes `translator` the one every text of a module goes through before
// the window shows it; nullptr shows the texts as the module holds them.
void SetResourceTextTranslator(TextTranslator translator);

// `text` of `context` as the window shows it; nullptr stays nullptr.
const char* TranslateResourceText(const char* context, const char* text);

// String `id` of the registered module as the window shows it (translated
// in kStringsContext), or nullptr. ResourceModule::FindString gives the
// text as the module holds it.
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
