/*
 * Holds the program's single registered resource module and its text translator in function-local
 * statics, and answers lookups by id against that module. LoadResourceString joins the two: it
 * finds the raw string, then passes it through the translator. The other functions pick fields out
 * of strings and fill in placeholders.
 */
#include "platform/ResourceModule.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

namespace {

// Function-local, so registering works at any time, also from a static
// application object's constructor.
const ResourceModule*& Registered() {
    // Stays null until AfxSetResourceModule is called; AfxGetResourceModule stands in an empty
    // module while it is null.
    static const ResourceModule* module = nullptr;
    return module;
}

TextTranslator& Translator() {
    static TextTranslator translator = nullptr;
    return translator;
}

}  // namespace

const char* ResourceModule::FindString(int id) const {
    // Binary search, so it is correct only if strings is sorted by id; lower_bound finds the first
    // entry not below id, and a different id there means the string is absent.
    const auto it = std::ranges::lower_bound(strings, id, {}, &StringEntry::id);
    if (it == strings.end() || it->id != id) return nullptr;
    return it->text;
}

const DialogTemplate* ResourceModule::FindDialog(int id) const {
    // A linear search over pointers; the found element is dereferenced once to yield the template
    // pointer itself.
    const auto it = std::ranges::find(dialogs, id, &DialogTemplate::id);
    return it != dialogs.end() ? *it : nullptr;
}

std::span<const MenuItem> ResourceModule::FindMenu(int id) const {
    const auto it = std::ranges::find(menus, id, &MenuResource::id);
    return it != menus.end() ? it->popups : std::span<const MenuItem>{};
}

std::span<const char* const> ResourceModule::FindIcon(int id, int size) const {
    // An icon matches only on both id and size; if several entries match, the first wins.
    const auto it = std::ranges::find_if(icons, [&](const IconImage& i) { return i.id == id && i.size == size; });
    return it != icons.end() ? it->xpm : std::span<const char* const>{};
}

void AfxSetResourceModule(const ResourceModule& module) { Registered() = &module; }

const ResourceModule& AfxGetResourceModule() {
    // All spans of this module are empty, so every lookup made before registration finds nothing.
    static const ResourceModule kEmpty;
    const ResourceModule* module = Registered();
    return module != nullptr ? *module : kEmpty;
}

void SetResourceTextTranslator(TextTranslator translator) { Translator() = translator; }

const char* TranslateResourceText(const char* context, const char* text) {
    const TextTranslator translator = Translator();
    // A null text skips the translator, so a missing string stays null.
    return text != nullptr && translator != nullptr ? translator(context, text) : text;
}

const char* LoadResourceString(int id) {
    return TranslateResourceText(kStringsContext, AfxGetResourceModule().FindString(id));
}

std::string_view NthSubstring(std::string_view text, int index) {
    if (index < 0) return {};
    // Each pass drops one field and its line feed. For "a\nb\nc" with index 1, "a\n" is dropped
    // and "b" is returned; with index 3 there are too few line feeds, so the result is empty.
    for (int i = 0; i < index; ++i) {
        const std::size_t lf = text.find('\n');
        if (lf == std::string_view::npos) return {};
        text.remove_prefix(lf + 1);
    }
    return text.substr(0, text.find('\n'));
}

std::string_view DocumentSubstring(const ResourceModule& module, int id, DocString field) {
    const char* text = module.FindString(id);
    return text != nullptr ? NthSubstring(text, static_cast<int>(field)) : std::string_view{};
}

std::string FormatString1(std::string_view text, std::string_view arg) {
    std::string result(text);
    const std::size_t at = result.find("%1");
    if (at != std::string::npos) result.replace(at, 2, arg);
    return result;
}

std::string FormatStrings(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "%0" and a lone trailing '%' are not placeholders. For "%3" with two args, n is 2, so
        // the '%' is copied as it stands and the '3' follows on the next pass.
        const bool placeholder = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const std::size_t n = placeholder ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        if (placeholder && n < args.size()) {
            result += *(args.begin() + n);
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string FileVersionText(const VersionInfo& version) {
    std::string text;
    for (int part : version.fileVersion) {
        if (!text.empty()) text += '.';
        text += std::to_string(part);
    }
    return text;
}

}  // namespace platform
