/*
 * Holds the program's version resource as one compile-time constant and hands out a reference to
 * it.
 */
#include "res/Version.h"

namespace res {
namespace {

constexpr platform::VersionInfo kVersion{
    {1, 0, 0, 1},         {1, 0, 0, 1}, "quorvel01 ｱﾌﾟﾘｹｰｼｮﾝ", "1, 0, 0, 1", "quorvel01",
    "Copyright (C) 2026", "quorvel01",  "quorvel01 ｱﾌﾟﾘｹｰｼｮﾝ", "1, 0, 0, 1",
};

}  // namespace

const platform::VersionInfo& Version() { return kVersion; }

}  // namespace res
