#pragma once

#include <array>

namespace res {

// The program's version resource: numeric versions (major, minor, build,
// revision) and the strings shown in file properties.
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

const VersionInfo& Version();

// The file version as "major.minor.build.revision".
const char* VersionString();

}  // namespace res
