#include "res/Version.h"

#include <string>

namespace res {
namespace {

constexpr VersionInfo kVersion{
    {1, 0, 0, 1},
    {1, 0, 0, 1},
    "quorvel01 ｱﾌﾟﾘｹｰｼｮﾝ",
    "1, 0, 0, 1",
    "quorvel01",
    "Copyright (C) 2026",
    "quorvel01",
    "quorvel01 ｱﾌﾟﾘｹｰｼｮﾝ",
    "1, 0, 0, 1",
};

}  // namespace

const VersionInfo& Version() { return kVersion; }

const char* VersionString() {
    // Built once from the numbers so the two forms cannot drift apart.
    static const std::string text = [] {
        std::string s;
        for (int part : kVersion.fileVersion) {
            if (!s.empty()) s += '.';
            s += std::to_string(part);
        }
        return s;
    }();
    return text.c_str();
}

}  // namespace res
