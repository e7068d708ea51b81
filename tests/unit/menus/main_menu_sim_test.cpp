#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/commands.h"
#include "core/json.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// The main menu run through `quillo sim`: quits and the makers' page as world events.
TEST(MainMenuSimTest, QuitsAndOpensThePageAsEvents) {
    struct Case {
        const char* script;
        double quitAt;
        bool opensPage;
    };
    const Case cases[] = {
        {"escape-with-settings-open.json", 0.5, true},  // escape quits whatever is shown
        {"quit-after-closing.json", 0.4, false},        // the first request waits for the panel
    };
    fs::path dir = fs::temp_directory_path() / ("quillo-menus-sim-" + std::to_string(::getpid()));
    const std::string fixtures = std::string(QUILLO_TEST_FIXTURES) + "/menus";
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ostringstream out, err;
        std::string dump = (dir / "dump.json").string();
        ASSERT_EQ(runSimCommand({"--scene", "mainMenu", "--seconds", "3", "--script", fixtures + "/scripts/" + c.script,
                                 "--dump", dump, "--content", fixtures, "--data-dir", (dir / "data").string()},
                                out, err),
                  kExitOk)
            << err.str();
        Json d = Json::parse(std::ifstream(dump));
        int quits = 0;
        double quitTime = -1;
        std::vector<std::string> pages;
        for (auto& e : d["events"]) {
            if (e["kind"] == "quit") {
                ++quits;
                quitTime = e["time"].get<double>();
            }
            if (e["kind"] == "open-url") pages.push_back(e["detail"].get<std::string>());
        }
        EXPECT_EQ(quits, 1) << c.script;
        EXPECT_NEAR(quitTime, c.quitAt, 1e-4) << c.script;
        EXPECT_NEAR(d["time"].get<double>(), c.quitAt, 1e-4) << c.script << ": the run ends with the quit";
        EXPECT_EQ(pages, c.opensPage ? std::vector<std::string>{"https://example.org/quillo-makers"}
                                     : std::vector<std::string>{})
            << c.script;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillo
