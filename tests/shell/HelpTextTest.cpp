// The numbers and texts --help takes from the code.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "res/DiagramTemplate.h"
#include "shell/HelpText.h"

namespace {

using std::chrono::microseconds;

TEST(HelpText, SecondsInTheirShortestText) {
    const struct {
        microseconds time;
        const char* text;
    } cases[] = {
        {microseconds{0}, "0"},
        {microseconds{2'000'000}, "2"},
        {microseconds{300'000}, "0.3"},
        {microseconds{500'000}, "0.5"},
        {microseconds{1}, "0.000001"},
        {microseconds{200'000'000}, "200"},
        {microseconds{1'250'000}, "1.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::SecondsText(c.time), c.text) << c.time.count();
}

// Every occurrence of a placeholder is filled; braces that name none of the
// program's values (an option's own {min}) are left for the framework.
TEST(HelpText, FillsEachPlaceholderEverywhereAndLeavesOthers) {
    const std::string caption = res::DiagramTemplate().caption;
    EXPECT_EQ(shell::FillHelp("{diagram}, {min} to {max}, {diagram}"), caption + ", {min} to {max}, " + caption);
    EXPECT_EQ(shell::FillHelp("no placeholder"), "no placeholder");
}

}  // namespace
