// The README, the manual page and the one sentence of --help that the
// framework writes by hand quote numbers and window texts that the code
// holds: the speed bar's range and start, the step time, the frame rate,
// how long the last picture stays, the limits. Each quote is composed here
// from the code, so changing a constant without its documents fails.
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/Model.h"
#include "core/RunLook.h"
#include "form/SpeedTip.h"
#include "pacing/RunTiming.h"
#include "platform/CommandLine.h"
#include "platform/ResourceModule.h"
#include "recording/AnimationLimits.h"
#include "recording/RunAnimation.h"
#include "res/DiagramTemplate.h"
#include "res/ProgramResources.h"
#include "res/resource.h"
#include "shell/AnimationOptions.h"
#include "shell/HeadlessOptions.h"
#include "shell/HelpText.h"

namespace {

using std::chrono::microseconds;

// `text` with every run of white space (line ends and indentation
// included) as one space, so that a quote may wrap anywhere.
std::string Flowed(std::string_view text) {
    // Only space, line end and tab count as white space, so a carriage return stays in the text.
    // Leading white space is dropped and one trailing space may remain: "  a\n\n  b" becomes "a
    // b". Both the document and each quote go through this, so they compare alike however they
    // wrap.
    std::string flowed;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        if (space && (flowed.empty() || flowed.back() == ' ')) continue;
        flowed += space ? ' ' : c;
    }
    return flowed;
}

// The path is taken under QUORVEL_SOURCE_DIR. A file that cannot be opened records a failure and
// gives an empty text, so every quote looked for in it fails as well.
std::string Document(const char* path) {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return Flowed(text.str());
}

std::string N(long long n) { return std::to_string(n); }
// The seconds are written by the same function that writes them in --help, so the documents have
// to agree with the program's own wording of a time.
std::string Seconds(microseconds t) { return shell::SecondsText(t); }
// Looks the string up in the program's resources. A missing id records a failure and yields "", so
// the quote built around it is still searched for and fails on its own.
std::string Text(int id) {
    const char* text = res::ProgramResources().FindString(id);
    EXPECT_NE(text, nullptr) << id;
    return text != nullptr ? text : "";
}

// A run at speed position p, shown at the default step time.
microseconds RunTime(int p) { return core::StepCount(p) * pacing::kDefaultStepTime; }
// The frames of an animation of `runTime` at the default frame rate, by the
// rule the documents state: ceil(fps x run time) + 1.
std::string Frames(microseconds runTime) {
    // Integer ceiling of fps × run time in seconds: a run of 1,000,001 µs at 10 fps gives scaled
    // 10,000,010, then (10,000,010 + 999,999) / 1,000,000 = 10, plus 1 makes 11 frames. The
    // product is formed in long long microseconds before the division.
    const long long scaled = runTime.count() * recording::kDefaultFps;
    return N((scaled + 999'999) / 1'000'000 + 1);
}

// One fragment of prose that a document must contain word for word once white space is flowed. The
// document path is relative to the source directory.
struct Quote {
    const char* document;
    std::string text;
};

// Each quote reads and flows its document again. The check is EXPECT rather than ASSERT, so one
// run reports every quote that is missing, not only the first.
void ExpectQuoted(const std::vector<Quote>& quotes) {
    for (const Quote& q : quotes) {
        const std::string document = Document(q.document);
        EXPECT_NE(document.find(Flowed(q.text)), std::string::npos) << q.document << " does not say: " << q.text;
    }
}

// These paths are the files as they are kept in the source tree, both read through Document.
constexpr const char* kReadme = "README.md";
constexpr const char* kManual = "dist/quorvel01.1.in";

// Built once when the test program starts and shared by both document tests. kSteps is
// StepCount(1) followed by " / P", the way the documents write the step count of speed position P.
const std::string kSpeeds = N(core::kMinSpeed) + " to " + N(core::kMaxSpeed);
const std::string kSteps = N(core::StepCount(1)) + " / P";
const std::string kStepTime = N(pacing::kDefaultStepTime.count());
const std::string kDefaultSteps = N(core::StepCount(core::kDefaultSpeed));
const std::string kDefaultRun = Seconds(RunTime(core::kDefaultSpeed));
const std::string kHold = Seconds(recording::RunAnimation::kHoldTime);
const std::string kNullclines = Seconds(pacing::RunTiming::kNullclineTime);
const std::string kFps = N(recording::kDefaultFps);
const std::string kMostFrames = N(recording::kMaxRunFrames);
// The speed bar's tip at the start position and the default step time.
std::string SpeedTip() {
    // Fills IDS_SPEED_TIP with the start position, its step count and its run time. The time is
    // formatted by form::TipSeconds, the tip's own format, not by Seconds, so the quote matches
    // what the window shows.
    return platform::FormatStrings(
        Text(IDS_SPEED_TIP), {N(core::kDefaultSpeed), kDefaultSteps, form::TipSeconds(RunTime(core::kDefaultSpeed))});
}

TEST(Documents, ReadmeQuotesTheCode) {
    // Most quotes are fragments of surrounding sentences, so rewording the README means changing
    // them here. One quote is a default run at 50 µs a step, not the default step time. The frame
    // counts with nullclines add kNullclineTime to the run time before Frames rounds up. The
    // README quotes error texts with "…" filled in.
    ExpectQuoted({
        {kReadme, "speed " + N(core::kDefaultSpeed) + ": " + kDefaultSteps + " steps"},
        {kReadme, "each step of the run takes " + kStepTime + " µs on the screen"},
        {kReadme, "sets the number of steps, " + kSteps + ", and with it"},
        {kReadme, "about " + kDefaultRun + " s at the start position " + N(core::kDefaultSpeed) + ", " +
                      Seconds(RunTime(core::kMaxSpeed)) + " s at the right end, " + Seconds(RunTime(50)) +
                      " s at 50 and " + Seconds(RunTime(core::kMinSpeed)) + " s at the left end"},
        {kReadme, "column by column over " + kNullclines + " s before the trajectory"},
        {kReadme, "`" + SpeedTip() + "` (the nullclines' " + kNullclines + " s"},
        {kReadme, "at most " + N(pacing::kMaxStepTime.count()) + "):"},
        {kReadme, "a default run in " + Seconds(core::StepCount(core::kDefaultSpeed) * microseconds{50}) + " s"},
        {kReadme, "`--scale K` (1 to " + N(core::kMaxRunScale) + ")"},
        {kReadme, "held " + kHold + " s, is the picture"},
        {kReadme, "(`--step-time`) and " + kFps + " frames a second"},
        {kReadme, "# " + N(core::StepCount(core::kMinSpeed)) + " states"},
        {kReadme, "as a Draw is shown: " + Frames(RunTime(core::kDefaultSpeed)) + " frames"},
        {kReadme, "# " + Frames(RunTime(core::kDefaultSpeed) + pacing::RunTiming::kNullclineTime) + " frames"},
        {kReadme, "speed bar (" + kSpeeds + ", " + kSteps + " steps)"},
        {kReadme, "its first " + N(platform::kQuotedCharacters) + " characters"},
        {kReadme, "(1 to " + N(recording::kMaxFps) + ", default " + kFps + ")"},
        {kReadme, "the run time is " + kNullclines + " s for ticked nullclines"},
        {kReadme, "(`--step-time`, default " + kStepTime + " µs)"},
        {kReadme, "shown " + kHold + " s. A default run (" + kDefaultSteps + " steps, " + kDefaultRun + " s) has " +
                      Frames(RunTime(core::kDefaultSpeed)) + " frames, " +
                      Frames(RunTime(core::kDefaultSpeed) + pacing::RunTiming::kNullclineTime) +
                      " with the nullclines"},
        {kReadme, "An animation of more than " + kMostFrames + " frames is refused"},
        {kReadme, "a recording of more than " + kMostFrames + " frames is refused in a box"},
        {kReadme, "shown 1/fps s, the last one " + kHold + " s"},
        {kReadme, "more than " + N(recording::kMaxSweepFrames) + " values are refused"},
        // The window's texts.
        {kReadme, Text(IDS_PLOT_SAVE_ANIMATION) + " in each plot's menu"},
        {kReadme, "menu entry " + Text(IDS_PLOT_BIFURCATION) + " (or `--bifurcation`"},
        {kReadme, "the window " + std::string(res::DiagramTemplate().caption) + "."},
        {kReadme, "(`" + platform::FormatString1(Text(AFX_IDP_FILE_NOT_FOUND), "…") + "`)"},
        {kReadme, "(`" + platform::FormatStrings(Text(AFX_IDP_FAILED_TO_OPEN_DOC), {"…", "Is a directory"}) + "`)"},
    });
}

TEST(Documents, ManualPageQuotesTheCode) {
    // The manual is roff source: \\(lq and \\(rq are its quote marks, and .B and .RB begin lines
    // of their own. Once line ends are flowed into spaces, a quote such as ".RB ( \"tip\" )."
    // matches the macro line and its text. The two runs count as one animation of twice the run
    // time, so they get one extra frame, not two.
    ExpectQuoted({
        {kManual, "(Draw) runs " + kSteps + " steps up to t_max"},
        {kManual, "position (" + kSpeeds + ", " + N(core::kDefaultSpeed) + " at the start)"},
        {kManual, "each step takes " + kStepTime + " microseconds on the screen"},
        {kManual,
         "the nullclines' " + kNullclines + " s included when they are ticked .RB ( \"" + SpeedTip() + "\" )."},
        {kManual, "grow over " + kDefaultRun + " s at the start position, " + Seconds(RunTime(core::kMaxSpeed)) +
                      " s at the right end"},
        {kManual, "and " + Seconds(RunTime(core::kMinSpeed)) + " s at the left end"},
        {kManual, "recorded at " + kFps + " frames a second"},
        {kManual, "at most " + N(pacing::kMaxStepTime.count()) + "; the default is " + kStepTime + "."},
        {kManual, "(a whole number from " + kSpeeds + "); the run takes " + N(core::StepCount(1)) + " /"},
        {kManual, "its first " + N(platform::kQuotedCharacters) + " characters"},
        {kManual, "(1 to " + N(core::kMaxRunScale) + ")"},
        {kManual, "run time is " + kNullclines + " s for ticked nullclines"},
        {kManual, "default " + kStepTime + " microseconds)."},
        {kManual, "writes, shown " + kHold + " s."},
        {kManual, "A default run (" + kDefaultSteps + " steps, " + kDefaultRun + " s) has " +
                      Frames(RunTime(core::kDefaultSpeed)) + " frames at " + kFps + " frames a second, " +
                      Frames(RunTime(core::kDefaultSpeed) + pacing::RunTiming::kNullclineTime) +
                      " with the nullclines"},
        {kManual, "More than " + kMostFrames + " frames are refused"},
        {kManual, "1 to " + N(recording::kMaxFps) + "; the default is " + kFps + "."},
        {kManual, "the last one " + kHold + " s; the diagram's marker"},
        {kManual, "than " + N(recording::kMaxSweepFrames) + " values are refused"},
        {kManual, "an animation of more than " + kMostFrames + " frames."},
        {kManual, "one of more than " + kMostFrames + " frames is refused in a box"},
        // Two runs at the default speed, one after the other.
        {kManual, Frames(2 * RunTime(core::kDefaultSpeed)) + " frames, the last held " + kHold + " s."},
        {kManual, "The " + N(core::StepCount(core::kMinSpeed)) + " states of the slowest run."},
        // The window's texts.
        {kManual, "\\(lq" + Text(IDS_PLOT_SAVE_ANIMATION) + "\\(rq"},
        {kManual, "\\(lq" + Text(IDS_PLOT_BIFURCATION) + "\\(rq"},
        {kManual, "open the window .B " + std::string(res::DiagramTemplate().caption)},
        {kManual, "\"" + platform::FormatString1(Text(AFX_IDP_FILE_NOT_FOUND), "...") + "\""},
        {kManual, "\"" + platform::FormatStrings(Text(AFX_IDP_FAILED_TO_OPEN_DOC), {"...", "Is a directory"}) + "\""},
        {kManual, ".RB ( " + Text(AFX_IDP_PARSE_REAL) + " ),"},
        {kManual, "(" + Text(IDS_RANGE_X) + " and the like)"},
    });
}

// --step-time tells what its default means for the default Draw.
TEST(Documents, StepTimeHelpQuotesTheDefaultDraw) {
    // The help text is wrapped, so it is flowed before the search. The quote ends at ";" because
    // the sentence goes on past it.
    const std::string help = Flowed(platform::FormatOptionHelp(shell::WindowOptions(), 18));
    const std::string quote =
        "(default " + kStepTime + ": a default Draw of " + kDefaultSteps + " steps takes " + kDefaultRun + " s;";
    EXPECT_NE(help.find(quote), std::string::npos) << help;
}

}  // namespace
