/*
 * Checks that one hint marker at a time stays registered in HintModeController::CurrentMode, even
 * across scene loads. A hint run marks the current marker, makes its object persistent and reloads
 * the scene; the marker that the new scene brings then finds one already registered, logs a line
 * and is removed with its whole object. Leaving the run destroys the carried marker, so the next
 * scene's marker takes its place. The tests read the outcome from CurrentMode, the log and the
 * objects left in the world.
 */
#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "hint_test_types.h"
#include "hints/hint_mode_controller.h"

namespace quillo::testing {
namespace {

// The log line written when a marker gives way to a registered one; counting it tells how many
// markers were turned away.
const char* kDestroying = "Destroying current hint mode";

class HintModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // CurrentMode is static and outlives each test's world, so it is cleared before this
        // test's first scene loads.
        HintModeController::CurrentMode.reset();
        // The order here sets the scene indices used below: Level1 is 0 and Level2 is 1.
        files.buildList(R"(["Level1", "Level2", "TwoMarkers"])");
        for (const char* name : {"Level1", "Level2"})
            files.scene(name, R"({"objects": [
                {"name": "Manager"},
                {"name": "HintMode", "components": [{"type": "HintModeController"}],
                 "children": [{"name": "Part"}]}
            ]})");
        files.scene("TwoMarkers", R"({"objects": [
            {"name": "HintMode", "components": [{"type": "HintModeController"}]},
            {"name": "SecondMode", "components": [{"type": "HintModeController"}]}
        ]})");
        w.open();
    }
    // Counts over all objects, because a lookup by name returns a single object and would hide a
    // duplicate.
    int objectsNamed(const std::string& name) const {
        int n = 0;
        for (auto& o : w.world->objects()) n += o->name() == name;
        return n;
    }
    int markers() const { return static_cast<int>(w.world->findAll<HintModeController>(true).size()); }
    // What the level controller does: StartHint() and RestartLevelWithoutHint().
    void startHintRun() {
        HintModeController* mode = HintModeController::CurrentMode.get();
        ASSERT_NE(mode, nullptr);
        mode->inShowMode = true;
        // The marker must be persistent before the scene is replaced, or it would go away with the
        // scene it came from.
        w.world->makePersistent(mode->sceneObject());
        w.world->loadScene(w.world->sceneIndex());
    }
    void leaveHintRun() {
        // The destruction is requested before the reload, so the marker of the reloaded scene no
        // longer finds one in its way.
        w.world->destroy(HintModeController::CurrentMode->sceneObject());
        w.world->loadScene(w.world->sceneIndex());
    }

    // The content is declared before the world because the world is built from it; members are
    // constructed in this order and destroyed in reverse.
    TestContent files{"hint-mode"};
    TestWorld w{files, registerHintTestTypes};
};

TEST_F(HintModeTest, TheMarkerOutlivesReloadsDuringAHintRunAndEachNewMarkerGoes) {
    ASSERT_TRUE(w.world->loadSceneNow("Level1"));
    HintModeController* first = w.world->find("HintMode")->getComponent<HintModeController>();
    EXPECT_EQ(HintModeController::CurrentMode.get(), first);
    EXPECT_FALSE(first->inShowMode);
    EXPECT_EQ(w.log.count(kDestroying), 0);

    startHintRun();
    struct Load {
        const char* how;
        int scene;  // -1: reload the current scene at the end of the frame
    };
    // The reload must come first: startHintRun has already requested it, and the next frame
    // carries it out. The other two rows load at once by index.
    const Load loads[] = {{"reload by the controller", -1}, {"next level", 1}, {"load now", 0}};
    int expectedLines = 0;
    for (const Load& load : loads) {
        if (load.scene >= 0) {
            ASSERT_TRUE(w.world->loadSceneNow(load.scene));
        }
        w.run(1);  // the load (if requested) and then the new marker's removal
        w.run(1);
        // The log is not cleared between loads, so the count grows by one for each marker turned
        // away: 1, 2, 3.
        ++expectedLines;
        EXPECT_EQ(w.log.count(kDestroying), expectedLines) << load.how;
        EXPECT_EQ(HintModeController::CurrentMode.get(), first) << load.how;
        EXPECT_TRUE(first->inShowMode) << load.how;
        EXPECT_EQ(markers(), 1) << load.how;
        EXPECT_EQ(w.world->find("HintMode"), &first->sceneObject()) << load.how;
        // The carried object brings its own Part, so a second one here would mean that only the
        // new marker, and not its children, had been removed.
        EXPECT_EQ(objectsNamed("Part"), 1) << "the new marker's whole object went: " << load.how;
        EXPECT_NE(w.world->find("Manager"), nullptr) << "the rest of the scene stays: " << load.how;
    }
    for (auto& e : w.log.entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.text;

    // Back to normal: the carried-over marker is destroyed and the reloaded scene's own
    // marker registers without a log line.
    Ref<HintModeController> carried(first);  // a new marker may take the same address
    leaveHintRun();
    w.run(2);
    EXPECT_EQ(w.log.count(kDestroying), expectedLines);
    // The new marker is fetched again through CurrentMode, since the pointer held from the first
    // scene is now dangling.
    HintModeController* fresh = HintModeController::CurrentMode.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(carried) << "the carried-over marker is destroyed";
    EXPECT_FALSE(fresh->inShowMode);
    EXPECT_EQ(markers(), 1);
}

TEST_F(HintModeTest, ADestroyedOrDoomedMarkerCountsAsAbsent) {
    struct Case {
        const char* label;
        bool destroyNow;  // gone already, or only doomed at the end of this frame
    };
    for (Case c : {Case{"destroyed", true}, Case{"destroy pending", false}}) {
        ASSERT_TRUE(w.world->loadSceneNow("Level1"));
        HintModeController* old = HintModeController::CurrentMode.get();
        ASSERT_NE(old, nullptr);
        // Puts the old marker in the state it has during a hint run before it is destroyed.
        w.world->makePersistent(old->sceneObject());
        if (c.destroyNow) w.world->destroyImmediate(old->sceneObject());
        else w.world->destroy(old->sceneObject());
        // Clears earlier lines so that the count below belongs to the new marker alone.
        w.log.clear();
        SceneObject& next = w.world->createObject("NextMode");
        auto& marker = next.addComponent<HintModeController>();
        // No frame has run since addComponent, so registration happens while the component is
        // being added. In the pending case the old object still exists at this point, but must
        // already be ignored.
        EXPECT_EQ(HintModeController::CurrentMode.get(), &marker) << c.label;
        EXPECT_EQ(w.log.count(kDestroying), 0) << c.label;
        // This frame carries out the pending destruction, which must take the old object and leave
        // the new one.
        w.run(1);
        EXPECT_NE(w.world->find("NextMode"), nullptr) << c.label;
    }
}

TEST_F(HintModeTest, ASecondMarkerInTheSceneRemovesItsWholeObject) {
    ASSERT_TRUE(w.world->loadSceneNow("TwoMarkers"));
    EXPECT_EQ(HintModeController::CurrentMode.get(), w.world->find("HintMode")->getComponent<HintModeController>());
    // The line is logged during the load itself, while the object's removal waits for the frame
    // below.
    EXPECT_EQ(w.log.count(kDestroying), 1);
    w.run(1);
    EXPECT_EQ(w.world->find("SecondMode"), nullptr);
    EXPECT_EQ(markers(), 1);
}

}  // namespace
}  // namespace quillo::testing
