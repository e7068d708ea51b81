/*
 * Runs small levels with real physics to check what happens when bodies enter the trigger zones of
 * a level: batteries, goals, kill zones and replay zones. The scene text is put together from
 * helpers, and tests then place bodies by hand and run a few frames so that the contact is
 * noticed. Outcomes are read from the level's counters, from the layer or absence of an object,
 * and from the number of scene loads. Several zones depend on the layer of a body, so moving a toy
 * to "Default" also takes it out of play.
 */
#include <gtest/gtest.h>

#include "level/battery.h"
#include "level/box_collision_detector.h"
#include "level/level_manager.h"
#include "level_test_world.h"
#include "platform/physics/collider.h"

namespace quillo::testing {
namespace {

// A level controller with two toys to bring in, and bodies that float (no gravity) so the
// tests place them by hand.
std::string levelWith(const std::string& extraObjects) {
    // The extra objects are pasted right behind the marker object, so a non-empty text must start
    // with a comma. Both body() and zone() return theirs that way.
    return R"([
      {"name": "Level", "components": [{"type": "LevelManager", "ToysCount": 2, "LevelTime": 60},
                                       {"type": "Level", "LevelName": "Level_1", "LevelNumber": "1"}]},
      {"name": "Marker", "components": [{"type": "HintModeController"}]})" +
           extraObjects + "]";
}

std::string body(const std::string& name, const std::string& layer, float x, float y) {
    return R"(, {"name": ")" + name + R"(", "layer": ")" + layer + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "components": [{"type": "RigidBody2D", "gravityScale": 0},
             {"type": "CircleCollider2D", "radius": 0.3}]})";
}

// The trigger reaches 1 unit to each side of x and of y = 0. A body parked at y = 3 or 5 units
// away therefore stays clear of it until a test moves it. The behaviour is the JSON of one
// component, without a comma.
std::string zone(const std::string& name, const std::string& behaviour, float x) {
    return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0], "components": [
             {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}, )" + behaviour + "]}";
}

struct GoalObjectsTest : ::testing::Test {
    LevelTestWorld t{"goals"};
    LevelManager& level() { return *t.at<LevelManager>("Level"); }
    // Puts the object on the line y = 0, where the zones are, and runs 3 frames for physics to see
    // the contact. The object must exist, as the result of find() is used unchecked.
    void moveTo(const std::string& path, float x) {
        t.world().find(path)->transform().setPosition(Vec3{x, 0, 0});
        t.frames(3);
    }
    // Opening the level counts as the first load, so 1 means that no reload has happened.
    int sceneLoads() {
        int n = 0;
        for (auto& e : t.world().events()) n += e.kind == "scene";
        return n;
    }
};

// Both toys overlap the battery from the start, at 0.5 to either side of its centre, so two
// contacts arrive together. Only one of them may raise the powerup.
TEST_F(GoalObjectsTest, TwoToysTouchingOneBatteryInOneStepCountOnce) {
    t.open(levelWith(zone("Battery", R"({"type": "Battery"})", 0) + body("ToyA", "Toy", -0.5f, 0) +
                     body("ToyB", "Toy", 0.5f, 0)));
    t.frames(3);
    EXPECT_EQ(level().powerup, 1);
    Battery* battery = t.at<Battery>("Battery");
    ASSERT_NE(battery, nullptr);
    EXPECT_TRUE(battery->isCollected());
    // The collider goes off with the pickup while the object itself stays for a short time, so no
    // further toy can set it off meanwhile.
    EXPECT_FALSE(t.at<Collider2D>("Battery")->enabled());
    t.frames(2);
    EXPECT_NE(t.world().find("Battery"), nullptr);
    t.frames(6);  // 0.1 s after the pickup it is gone
    EXPECT_EQ(t.world().find("Battery"), nullptr);
    EXPECT_EQ(level().powerup, 1);
}

TEST_F(GoalObjectsTest, AToyKeptInPlayIsCountedOnceWhateverItDoesNext) {
    t.open(levelWith(zone("Goal", R"({"type": "BoxCollisionDetector", "DestroyToy": false})", 0) +
                     body("Toy", "Toy", 5, 0)));
    t.frames(2);
    moveTo("Toy", 0);
    EXPECT_EQ(level().CollectedToys, 1);
    // Leaving the toy layer is what keeps the toy from counting again when it comes back into the
    // goal below.
    EXPECT_EQ(t.world().find("Toy")->layer(), 0);  // now on "Default"
    moveTo("Toy", 5);
    moveTo("Toy", 0);
    EXPECT_EQ(level().CollectedToys, 1);
    EXPECT_NE(t.world().find("Toy"), nullptr);
}

TEST_F(GoalObjectsTest, ADestroyingGoalCountsAndRemovesTheToy) {
    // Without a "DestroyToy" entry the goal removes the toy, so that is the default.
    t.open(levelWith(zone("Goal", R"({"type": "BoxCollisionDetector"})", 0) + body("Toy", "Toy", 5, 0)));
    t.frames(2);
    moveTo("Toy", 0);
    EXPECT_EQ(level().CollectedToys, 1);
    EXPECT_EQ(t.world().find("Toy"), nullptr);
}

TEST_F(GoalObjectsTest, BodiesOnTheDefaultLayerSetNothingOff) {
    t.open(levelWith(zone("Goal", R"({"type": "BoxCollisionDetector"})", 0) +
                     zone("Battery", R"({"type": "Battery"})", 10) +
                     zone("Replay", R"({"type": "ReplayWhenObjectsTouchMe", "ReplayAfterSeconds": 0.1})", 20) +
                     body("Ball", "Default", 0, 0) + body("Ball2", "Default", 10, 0) + body("Ball3", "Default", 20, 0)));
    // Each zone has a ball inside from the start. The run is far longer than the replay delay of
    // 0.1 s, so a wrongly started reload would show up here.
    t.frames(60);
    EXPECT_EQ(level().CollectedToys, 0);
    EXPECT_EQ(level().powerup, 0);
    EXPECT_FALSE(t.at<Battery>("Battery")->isCollected());
    EXPECT_EQ(sceneLoads(), 1);
    EXPECT_NE(t.world().find("Ball"), nullptr);
}

TEST_F(GoalObjectsTest, AToyLostInAKillZoneLeavesTheToyCountAsItWas) {
    t.open(levelWith(zone("Kill", R"({"type": "ObjectDestroyer"})", 0) + body("Toy", "Toy", 5, 0) +
                     body("Crate", "Default", 6, 3)));
    t.frames(2);
    moveTo("Toy", 0);
    EXPECT_EQ(t.world().find("Toy"), nullptr);
    // Losing a toy must not lower the number of toys that the level asks for.
    EXPECT_EQ(level().ToysCount, 2);
    t.world().find("Crate")->transform().setPosition(Vec3{0, 0, 0});
    t.frames(3);
    EXPECT_EQ(t.world().find("Crate"), nullptr);  // whatever its layer
}

TEST_F(GoalObjectsTest, AReplayZoneReloadsAfterItsDelayOfGameTime) {
    t.open(levelWith(zone("Replay", R"({"type": "ReplayWhenObjectsTouchMe", "ReplayAfterSeconds": 1})", 0) +
                     body("Toy", "Toy", 5, 0) + body("Rope", "Rope", 5, 3)));
    t.frames(2);
    moveTo("Toy", 0);
    EXPECT_EQ(t.world().find("Toy")->layer(), 0);
    t.world().setTimeScale(0);  // paused: the wait stands still
    // With the time scale at 0, even 300 frames must not use up any of the 1 s delay that the
    // touch started.
    t.frames(300);
    EXPECT_EQ(sceneLoads(), 1);
    t.world().setTimeScale(1);
    // Together with the 3 frames of moveTo(), 57 frames have run unpaused, which is just too few.
    // The next 8 make 65 and must bring the reload, so the delay is bracketed from both sides.
    t.frames(54);
    EXPECT_EQ(sceneLoads(), 1);
    t.frames(8);
    EXPECT_EQ(sceneLoads(), 2);
    EXPECT_EQ(t.world().find("Toy")->layer(), 3);  // the reloaded scene's toy
    // Layer 9 ("Rope") is in the initial mask too.
    moveTo("Rope", 0);
    // Again 65 frames with those of moveTo(), so the rope must cause the third load just as the
    // toy caused the second.
    t.frames(62);
    EXPECT_EQ(sceneLoads(), 3);
}

TEST_F(GoalObjectsTest, ZonesWithoutALevelSayItAndTakeToysWithoutFailing) {
    // The empty object comes first so that the leading comma of the first zone has something to
    // follow; without it the list would not be valid JSON.
    t.open(R"([)" + std::string(R"({"name": "Empty"})") + zone("Goal", R"({"type": "BoxCollisionDetector"})", 0) +
           zone("Battery", R"({"type": "Battery"})", 10) + body("Toy", "Toy", 5, 0) + body("Toy2", "Toy", 5, 3) + "]");
    t.frames(2);
    // Both messages must appear once, before any toy has touched a zone.
    EXPECT_EQ(t.log().count("No Level manager assigned"), 1);
    EXPECT_EQ(t.log().count("Can not find an object with Level Manager script attached"), 1);
    moveTo("Toy", 0);
    // The goal still removes the toy and the battery still counts as collected, though there is no
    // level to keep the score.
    EXPECT_EQ(t.world().find("Toy"), nullptr);
    t.world().find("Toy2")->transform().setPosition(Vec3{10, 0, 0});
    t.frames(3);
    EXPECT_TRUE(t.at<Battery>("Battery")->isCollected());
}

TEST_F(GoalObjectsTest, TheGameManagerQuitsOnTheBackKey) {
    t.open(levelWith(R"(, {"name": "Game", "components": [{"type": "GameManager", "FirstStartTime": 2}]})"));
    t.frames(5);
    // Checked before the key press, to show that the request comes from the key and not from the
    // start of the game.
    EXPECT_FALSE(t.world().quitRequested());
    t.escape();
    EXPECT_TRUE(t.world().quitRequested());
}

}  // namespace
}  // namespace quillo::testing
