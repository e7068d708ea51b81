/*
 * Checks the order in which the data folder is chosen: the option, QUILLO_DATA_DIR, XDG_DATA_HOME,
 * then HOME. The first two are used as they stand, while the last two get a subfolder added. An
 * empty value falls through to the next source, and with none left there is no folder.
 */
#include "platform/store/data_folder.h"

#include <gtest/gtest.h>

#include <map>

namespace quillo {
namespace {

TEST(DataFolder, FirstSourceThatAppliesWins) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        std::optional<std::string> option;
        Env env;
        std::optional<std::string> expected;
    };
    // Everything is set here, so the cases that use it show which source wins over the others.
    const Env all = {{"QUILLO_DATA_DIR", "/q"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
    const Case cases[] = {
        {"option beats everything", "/opt/d", all, "/opt/d"},
        {"relative option kept as given", "saves", all, "saves"},
        {"own variable next", std::nullopt, all, "/q"},
        {"then XDG", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/quillo"},
        {"then HOME", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/quillo"},
        {"empty option is unset", "", all, "/q"},
        {"empty own variable is unset", std::nullopt, {{"QUILLO_DATA_DIR", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/quillo"},
        {"empty XDG is unset", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/quillo"},
        {"relative XDG is ignored", std::nullopt, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}}, "/h/.local/share/quillo"},
        {"nothing at all", std::nullopt, {}, std::nullopt},
        {"empty HOME", std::nullopt, {{"HOME", ""}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a variable that is unset (nullopt) apart from one set to nothing, so the empty
        // cases really hand an empty string to the resolver.
        const EnvironmentLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
            const auto found = c.env.find(name);
            if (found == c.env.end()) return std::nullopt;
            return found->second;
        };
        const std::optional<std::filesystem::path> folder = resolveDataFolder(c.option, lookup);
        // Stops on a mismatch, so *c.expected below is read only when it holds a value.
        ASSERT_EQ(folder.has_value(), c.expected.has_value());
        if (folder) {
            EXPECT_EQ(folder->string(), *c.expected);
        }
    }
}

}  // namespace
}  // namespace quillo
