// The restart buttons on Level13 pressed at the awkward moments a player finds: during the
// lamp's window, twice quickly, again while the shutter opens, from the pause menu while
// paused, and while a replay is already on its way. Whatever the moment, the level starts
// afresh and lives: the timer drains and the belt still sends the ball when swiped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/sim_harness.h"
#include "core/json.h"

namespace quillo {
namespace {

// Screen points on a 540 x 960 screen: the header's buttons and the pause menu's restart.
constexpr double kHeaderRestart[2] = {420, 45};
constexpr double kHeaderPause[2] = {490, 45};
constexpr double kMenuRestart[2] = {270, 457};

enum class Press { HeaderRestart, HeaderPause, MenuRestart, SendBallEarly };
struct Step {
    double at;
    Press press;
};
struct RestartCase {
    const char* name;
    std::vector<Step> steps;
    int loads;         // scene loads the run sees, the first start included
    double freshAt;    // when the last of them is asked for (script time)
    double pausedFor;  // script seconds spent paused before it, when game time stands
};

Json click(double at, const double (&where)[2]) {
    return Json::array({{{"time", at}, {"event", "pointer-down"}, {"screen", {where[0], where[1]}}},
                        {{"time", at + 0.08}, {"event", "pointer-up"}, {"screen", {where[0], where[1]}}}});
}

// A swipe right along the upper belt, in world units.
Json swipeBelt(double at) {
    Json events = Json::array();
    events.push_back({{"time", at}, {"event", "pointer-down"}, {"world", {-1.9, 1.2}}});
    for (int i = 1; i <= 6; ++i)
        events.push_back({{"time", at + 0.05 * i}, {"event", "pointer-move"}, {"world", {-1.9 + 0.25 * i, 1.2}}});
    events.push_back({{"time", at + 0.32}, {"event", "pointer-up"}, {"world", {-0.4, 1.2}}});
    return events;
}

Json eventsOf(const Step& s) {
    switch (s.press) {
        case Press::HeaderRestart: return click(s.at, kHeaderRestart);
        case Press::HeaderPause: return click(s.at, kHeaderPause);
        case Press::MenuRestart: return click(s.at, kMenuRestart);
        case Press::SendBallEarly: return swipeBelt(s.at);
    }
    return Json::array();
}

const Json& object(const Json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return o;
    static const Json missing = Json::object();
    return missing;
}

const std::vector<RestartCase> kCases = {
    {"InTheLampWindow", {{5.0, Press::HeaderRestart}}, 2, 5.0, 0},
    {"TwiceQuickly", {{5.0, Press::HeaderRestart}, {5.1, Press::HeaderRestart}}, 2, 5.0, 0},
    {"AgainWhileTheShutterOpens", {{5.0, Press::HeaderRestart}, {5.35, Press::HeaderRestart}}, 2, 5.0, 0},
    {"FromThePauseMenuWhilePaused", {{5.0, Press::HeaderPause}, {5.6, Press::MenuRestart}}, 2, 5.6, 0.6},
    {"HeaderRestartIsOffWhilePaused",
     {{3.0, Press::HeaderPause}, {3.5, Press::HeaderRestart}, {4.0, Press::MenuRestart}},
     2,
     4.0,
     1.0},
    // the ball sent before the lamp drops on the spikes, whose replay follows a second later
    {"WhileAReplayIsOnItsWay", {{1.0, Press::SendBallEarly}, {3.2, Press::HeaderRestart}}, 2, 3.2, 0},
};

class RestartMoments : public ::testing::TestWithParam<RestartCase> {};

TEST_P(RestartMoments, TheLevelStartsAfreshAndLives) {
    const RestartCase& c = GetParam();
    Json script = Json::array();
    for (const Step& s : c.steps)
        for (auto& e : eventsOf(s)) script.push_back(e);
    const double swipeAt = c.freshAt + 2.0;  // once the new shutter is open, before the lamp
    for (auto& e : swipeBelt(swipeAt)) script.push_back(e);

    SimHarness sim(std::string("restart-") + c.name);
    const double seconds = swipeAt + 0.9;
    ASSERT_EQ(sim.attempt({"--scene", "Level13", "--size", "540x960", "--seconds", std::to_string(seconds)}, script),
              kExitOk)
        << sim.err();
    Json d = sim.dump();

    int loads = 0;
    double lastLoad = 0;
    for (auto& e : d["events"])
        if (e["kind"] == "scene") {
            ++loads;
            lastLoad = e["time"].get<double>();
        }
    EXPECT_EQ(loads, c.loads);
    EXPECT_NEAR(lastLoad, c.freshAt - c.pausedFor, 0.25);  // the dump counts game time
    const Json& lm = object(d, "Level")["components"]["LevelManager"];
    EXPECT_EQ(lm["State"], "Running");
    const Json& timer = object(d, "UI/Normal/Timer")["components"]["Timer"];
    ASSERT_TRUE(timer.is_object());
    EXPECT_GT(timer["elapsedTime"].get<double>(), 1.5) << "the new start's timer drains";
    EXPECT_LT(timer["elapsedTime"].get<double>(), d["time"].get<double>() - lastLoad + 0.01)
        << "and it started with the level";
    const Json& ball = object(d, "Ball");
    ASSERT_TRUE(ball.is_object());
    EXPECT_GT(ball["position"][0].get<double>(), -1.5) << "the belt, swiped, sends the ball on its way";
}

INSTANTIATE_TEST_SUITE_P(Level13, RestartMoments, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RestartCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace quillo
