#pragma once

#include <span>
#include <string_view>

#include "platform/ResourceTypes.h"

namespace res {

// Every string resource, sorted by id.
std::span<const platform::StringEntry> StringTable();

// The UTF-8 text of string `id`, or nullptr when the table has no such id.
const char* LoadResourceString(int id);

// The document string (string IDR_MAIN) holds seven fields separated by
// line feeds; an empty field means "use the framework's default".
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

// One field of the document string.
std::string_view DocumentSubstring(DocString field);

}  // namespace res
