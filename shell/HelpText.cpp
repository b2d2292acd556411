/*
 * Fills the help text's placeholders, such as {steps} or {hold}, with figures taken from the
 * model, pacing and recording constants, the diagram's caption and a resource string. Durations
 * are written as seconds by SecondsText.
 */
#include "shell/HelpText.h"

#include <charconv>
#include <string_view>

#include "core/Model.h"
#include "pacing/RunTiming.h"
#include "recording/AnimationLimits.h"
#include "recording/RunAnimation.h"
#include "res/DiagramTemplate.h"
#include "res/ProgramResources.h"
#include "res/resource.h"

namespace shell {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a value that contains its own placeholder is
    // not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string SecondsText(std::chrono::microseconds time) {
    // The shortest text without an exponent that reads back as the same
    // double: 0.3, not 0.29999999999999999.
    char buffer[64];
    // With no precision given, fixed to_chars yields the shortest round-tripping digits; e.g.
    // 300000 microseconds becomes 0.3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::chrono::duration<double>(time).count(),
                                      std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string FillHelp(std::string text) {
    // A missing resource string leaves {parse_real} replaced by an empty string.
    const char* parseReal = res::ProgramResources().FindString(AFX_IDP_PARSE_REAL);
    const struct {
        std::string_view name;
        std::string value;
    } values[] = {
        {"{steps}", std::to_string(core::StepCount(1))},
        {"{default_steps}", std::to_string(core::StepCount(core::kDefaultSpeed))},
        {"{default_draw}", SecondsText(core::StepCount(core::kDefaultSpeed) * pacing::kDefaultStepTime)},
        {"{hold}", SecondsText(recording::RunAnimation::kHoldTime)},
        {"{nullclines}", SecondsText(pacing::RunTiming::kNullclineTime)},
        {"{sweep_max}", std::to_string(recording::kMaxSweepFrames)},
        {"{frames_max}", std::to_string(recording::kMaxRunFrames)},
        {"{diagram}", res::DiagramTemplate().caption},
        {"{parse_real}", parseReal != nullptr ? parseReal : ""},
    };
    // Placeholders are replaced one after another in this table's order.
    for (const auto& [name, value] : values) ReplaceAll(text, name, value);
    return text;
}

}  // namespace shell
