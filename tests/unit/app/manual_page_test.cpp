/*
 * Keeps the manual page and the program's --help in step by comparing the names found in both. The
 * help comes from running the real binary, the manual from its roff source with the markup
 * removed. Options and variables must match in both directions, while commands are checked against
 * a fixed list and then looked up in the manual.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Returns an empty text when the program cannot be started, which the test's search for "usage:"
// then reports.
std::string helpText() {
    std::string text;
    FILE* p = popen((std::string(QUILLO_BINARY) + " --help").c_str(), "r");
    if (!p) return text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) text.append(buffer, n);
    pclose(p);
    return text;
}

// The manual's words as a reader sees them: roff's escaped hyphens and font changes undone.
std::string manualText() {
    std::ifstream in(QUILLO_MANUAL_PAGE);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = std::regex_replace(s.str(), std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// Collects capture group 1 of each match, so a pattern must have one; the set drops repeats and
// ignores order.
std::set<std::string> matches(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1].str());
    return found;
}

TEST(ManualPage, CoversEveryCommandOptionAndVariableOfTheHelpAndNoOthers) {
    const std::string help = helpText();
    const std::string manual = manualText();
    ASSERT_NE(help.find("usage:"), std::string::npos) << help;
    ASSERT_NE(manual.find(".TH QUILLO 6"), std::string::npos);

    struct Kind {
        const char* label;
        const char* pattern;
    };
    for (const Kind& kind : {Kind{"options", R"((--[a-z][a-z-]*))"}, Kind{"variables", R"((QUILLO_[A-Z_]+))"}}) {
        SCOPED_TRACE(kind.label);
        std::set<std::string> inHelp = matches(help, kind.pattern);
        // Without a minimum, a pattern that matched nothing in either text would compare two empty
        // sets and pass.
        EXPECT_GE(inHelp.size(), 3u);
        EXPECT_EQ(inHelp, matches(manual, kind.pattern));
    }
    // Commands and the settings verbs: the words right after "quillo" and the settings line.
    std::set<std::string> commands = matches(help, R"(\n\s*quillo ([a-z][a-z-]*))");
    for (const std::string& verb : matches(help, R"((?:settings|\|) (list|get|set-int|set-string|erase)\b)"))
        commands.insert(verb);
    // Spelled out so that a changed help layout cannot quietly shrink the list; a new command or
    // verb has to be added here.
    EXPECT_EQ(commands, (std::set<std::string>{"bake", "erase", "get", "list", "play-level", "set-int", "set-string", "settings", "sim"}));
    for (const std::string& command : commands)
        EXPECT_TRUE(std::regex_search(manual, std::regex("\\.BR? " + command + "\\b"))) << command;
}

}  // namespace
