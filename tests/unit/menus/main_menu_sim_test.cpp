/*
 * Runs the main menu headless from JSON input scripts and checks what comes out in the run's JSON
 * dump. Each case gets its own harness pointed at the menu fixtures, so no state carries over. The
 * events list is scanned once to collect the quits and the opened pages, which are then compared
 * with the case, together with the time the run ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/sim_harness.h"
#include "core/json.h"

namespace quillo {
namespace {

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
    const std::string fixtures = std::string(QUILLO_TEST_FIXTURES) + "/menus";
    for (const Case& c : cases) {
        SimHarness sim("menus-sim");
        sim.useContent(fixtures);
        // Three seconds outlast both expected quits, so an end time of 0.5 or 0.4 can only come
        // from the quit.
        Json d = sim.run({"--scene", "mainMenu", "--seconds", "3", "--script", fixtures + "/scripts/" + c.script});
        int quits = 0;
        // Stays -1 when no quit is found, which also fails the time check.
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
}

}  // namespace
}  // namespace quillo
