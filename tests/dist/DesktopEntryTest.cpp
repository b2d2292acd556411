// The desktop entry as a launcher reads it: every action it lists in
// Actions= has its group with a name and a command, and the action that
// opens the window 分岐図 starts the program's window with --bifurcation,
// which the program's own command line takes as such.
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CommandLine.h"
#include "res/DiagramTemplate.h"
#include "shell/HeadlessOptions.h"

namespace {

using Group = std::map<std::string, std::string>;

// The groups of a desktop entry by their names, each a map of its keys
// (localised keys such as Name[ja] as they are written); comments and
// blank lines are left out.
std::map<std::string, Group> ReadDesktopEntry(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::map<std::string, Group> groups;
    Group* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            current = &groups[line.substr(1, line.size() - 2)];
            continue;
        }
        const std::size_t equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << line;
        EXPECT_NE(current, nullptr) << "a key before the first group: " << line;
        if (equals == std::string::npos || current == nullptr) continue;
        (*current)[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return groups;
}

// The value of `key` in `group`; empty when the group has none.
std::string Value(const Group& group, const std::string& key) {
    const auto found = group.find(key);
    return found != group.end() ? found->second : std::string();
}

// The parts of a list value ("a;b;") or of a command line ("a b").
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// `text` with every run of white space as one space, so that a quote may
// wrap anywhere.
std::string Flowed(const std::string& text) {
    std::string flowed;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        if (space && (flowed.empty() || flowed.back() == ' ')) continue;
        flowed += space ? ' ' : c;
    }
    return flowed;
}

std::string Document(const std::string& path) {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return Flowed(text.str());
}

const std::string kEntry = std::string(QUORVEL_SOURCE_DIR) + "/dist/" + QUORVEL_APP_ID + ".desktop";

TEST(DesktopEntry, EveryActionListedHasItsGroupAndNoOtherIsThere) {
    const std::map<std::string, Group> groups = ReadDesktopEntry(kEntry);
    ASSERT_TRUE(groups.contains("Desktop Entry"));
    const std::vector<std::string> actions = Split(Value(groups.at("Desktop Entry"), "Actions"), ';');
    for (const std::string& action : actions) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(groups.contains("Desktop Action " + action));
        const Group& group = groups.at("Desktop Action " + action);
        EXPECT_NE(Value(group, "Name"), "");
        EXPECT_NE(Value(group, "Exec"), "");
    }
    for (const auto& [name, group] : groups) {
        if (name == "Desktop Entry") continue;
        const std::string prefix = "Desktop Action ";
        ASSERT_EQ(name.rfind(prefix, 0), 0u) << "a group of no action: " << name;
        EXPECT_NE(std::find(actions.begin(), actions.end(), name.substr(prefix.size())), actions.end())
            << name << " is not in Actions=";
    }
}

// The action starts the same program as the entry, with --bifurcation and
// nothing else: a window, not pictures, with the diagram's window open.
TEST(DesktopEntry, AnActionOpensTheDiagramWindow) {
    const std::map<std::string, Group> groups = ReadDesktopEntry(kEntry);
    ASSERT_TRUE(groups.contains("Desktop Entry"));
    const Group& entry = groups.at("Desktop Entry");
    const std::vector<std::string> actions = Split(Value(entry, "Actions"), ';');
    ASSERT_NE(std::find(actions.begin(), actions.end(), "bifurcation"), actions.end());
    ASSERT_TRUE(groups.contains("Desktop Action bifurcation"));
    const Group& action = groups.at("Desktop Action bifurcation");

    EXPECT_EQ(Value(action, "Name"), "Open with the bifurcation diagram");
    // In Japanese it names the window by its caption.
    EXPECT_NE(Value(action, "Name[ja]").find(res::DiagramTemplate().caption), std::string::npos)
        << Value(action, "Name[ja]");

    const std::vector<std::string> command = Split(Value(action, "Exec"), ' ');
    const std::vector<std::string> entryCommand = Split(Value(entry, "Exec"), ' ');
    ASSERT_FALSE(command.empty());
    ASSERT_FALSE(entryCommand.empty());
    EXPECT_EQ(command[0], entryCommand[0]);
    const std::vector<std::string> args(command.begin() + 1, command.end());
    EXPECT_EQ(args, std::vector<std::string>{"--bifurcation"});

    const platform::ParsedCommandLine parsed =
        platform::ParseCommandLineOptions(args, shell::WindowOptions(), shell::ProgramOptions());
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.rest.empty());
    shell::Options options;
    std::string error;
    ASSERT_TRUE(shell::TakeOptions(parsed, options, error)) << error;
    EXPECT_TRUE(options.slide.bifurcation);
    EXPECT_FALSE(options.Headless());
}

// The README and the manual page call the action by its names.
TEST(DesktopEntry, TheDocumentsNameTheAction) {
    const std::map<std::string, Group> groups = ReadDesktopEntry(kEntry);
    ASSERT_TRUE(groups.contains("Desktop Action bifurcation"));
    const Group& action = groups.at("Desktop Action bifurcation");
    const struct {
        const char* path;
        std::string quote;
    } quotes[] = {
        {"README.md", "action \"" + Value(action, "Name") + "\" (" + Value(action, "Name[ja]") + "), which runs `" +
                          Value(action, "Exec") + "`"},
        {"dist/quorvel01.1.in", "\\(lq" + Value(action, "Name") + "\\(rq (\\(lq" + Value(action, "Name[ja]") +
                                    "\\(rq) starts the program with .BR \\-\\-bifurcation ."},
    };
    for (const auto& q : quotes)
        EXPECT_NE(Document(q.path).find(Flowed(q.quote)), std::string::npos) << q.path << " does not say: " << q.quote;
}

// The menu and the software centre file the program alike: the entry's
// categories are the metainfo's (one main category, so that a menu lists
// the program once). Its command takes no file from the file
// manager: the entry opens no type of file (no MimeType), so it has no
// field code such as %f.
TEST(DesktopEntry, CategoriesAreTheMetainfosAndNoFileIsTaken) {
    const std::map<std::string, Group> groups = ReadDesktopEntry(kEntry);
    ASSERT_TRUE(groups.contains("Desktop Entry"));
    const Group& entry = groups.at("Desktop Entry");
    std::vector<std::string> categories = Split(Value(entry, "Categories"), ';');
    std::erase(categories, "");

    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/dist/" + QUORVEL_APP_ID + ".metainfo.xml");
    std::stringstream metainfo;
    metainfo << in.rdbuf();
    const std::string text = metainfo.str();
    std::vector<std::string> listed;
    const std::string open = "<category>";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t from = at + open.size();
        listed.push_back(text.substr(from, text.find('<', from) - from));
    }
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(categories, listed);

    EXPECT_EQ(Value(entry, "MimeType"), "");
    EXPECT_EQ(Value(entry, "Exec").find('%'), std::string::npos) << Value(entry, "Exec");
}

}  // namespace
