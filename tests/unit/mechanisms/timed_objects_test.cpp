/*
 * Checks two components that act inside a window of game time: one shows and hides an object, the
 * other runs an animator and its sprite. Each case builds its own world, steps it to a list of
 * rising checkpoints and compares what is visible there. Frame time and game time are kept apart,
 * so a pause can be placed in the middle of a case and must move the rest of the window. Frame
 * lengths vary too, because a long frame can pass over a whole window.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../core/test_world.h"
#include "mechanisms/timed_anim_controller.h"
#include "mechanisms/timed_objects_controller.h"
#include "mechanisms/timed_types.h"
#include "platform/render/render_layer.h"

namespace quillo::testing {
namespace {

inline void registerTimedTestTypes(Registry& r) {
    registerRenderTypes(r);
    registerTimedTypes(r);
}

// Two frames at 10 per second, so one round of the clip lasts 0.2 s. The tests store it as
// animators/spin.json, which is what the controller name "spin" in their scenes refers to.
constexpr const char* kSpin = R"({"start": "Spin", "states": {"Spin": {"clip": {"frames": ["a", "b"], "frameRate": 10}}}})";

// A world for one case. It is a plain struct and not a fixture, so that a loop inside a test can
// start each case from time 0 with its own content label.
struct TimedWorld {
    explicit TimedWorld(const std::string& label) : files(label) {}
    void open(const std::string& objectsJson) {
        files.write("animators/spin.json", kSpin);
        files.scene("Level", "{\"objects\": " + objectsJson + "}");
        files.buildList(R"(["Level"])");
        w.open();
        // Added after the world is open, since it needs the opened content, and before the scene
        // with its sprites is loaded.
        layer = &w.world->addSystem<RenderLayer>(*w.world, *w.content, w.log, Screen{400, 800});
        std::vector<ContentFault> faults;
        ASSERT_TRUE(w.world->loadSceneNow("Level", &faults)) << (faults.empty() ? "" : faults[0].text());
    }
    // Steps frames of `dt` until `realSeconds` of frame time have passed since the load,
    // with the game paused (time scale 0) during [pauseFrom, pauseTo) of that time.
    void runUntil(double realSeconds, double dt, double pauseFrom = -1, double pauseTo = -1) {
        // Many additions of 0.01 drift slightly, and the 1e-9 keeps that from costing the last
        // frame. `elapsed` carries over between calls, so checkpoints must be given in rising
        // order: an earlier time runs no frames.
        while (elapsed + dt <= realSeconds + 1e-9) {
            // The scale is chosen by the time at which a frame begins. With a pause from 1 to 2
            // and frames of 0.01, the frames starting at 1.00 up to 1.99 stand still, and
            // `elapsed` counts them all the same.
            w.world->setTimeScale(elapsed >= pauseFrom - 1e-9 && elapsed < pauseTo - 1e-9 ? 0.0 : 1.0);
            w.world->step(dt);
            elapsed += dt;
        }
    }
    // The path must exist, as the result is used without a check. Objects that are switched off
    // are found as well, which the tests rely on when the sign is hidden.
    SceneObject& object(const char* path) { return *w.world->find(path); }

    TestContent files;
    TestWorld w{files, registerTimedTestTypes};
    RenderLayer* layer = nullptr;
    double elapsed = 0;
};

TEST(TimedObjects, TheObjectIsShownInsideItsWindowOfGameTime) {
    struct Checkpoint {
        double time;  // seconds of frame time since the load
        bool visible;
    };
    struct Case {
        const char* label;
        const char* fields;
        double pauseFrom, pauseTo;
        double dt;
        std::vector<Checkpoint> checkpoints;
    };
    // Checkpoints lie half a frame off the grid to stay clear of the switching frame. With frames
    // of 0.01, 1.995 stops after the frame at 1.99 and 2.015 after the one at 2.01, so the frame
    // at 2.00 itself is left open.
    const Case cases[] = {
        {"initial values: shown once its first routine resumes, hidden after 1000 s", "", -1, -1, 0.25,
         {{0.25, false}, {0.5, true}, {999.75, true}, {1000.5, false}, {1010, false}}},
        {"from 2 to 5", R"(, "EnableObjectAt": 2, "DisableObjectAt": 5)", -1, -1, 0.01,
         {{0.995, false}, {1.995, false}, {2.015, true}, {4.995, true}, {5.015, false}, {8, false}}},
        {"from 2 to 5, paused for 1 s at 1 s: everything a second later",
         R"(, "EnableObjectAt": 2, "DisableObjectAt": 5)", 1, 2, 0.01,
         {{2.995, false}, {3.015, true}, {5.995, true}, {6.015, false}}},
        {"hide before show: the hide does nothing, the object stays shown",
         R"(, "EnableObjectAt": 5, "DisableObjectAt": 2)", -1, -1, 0.01,
         {{2.015, false}, {4.995, false}, {5.015, true}, {20, true}}},
        {"equal times: an empty window shows nothing", R"(, "EnableObjectAt": 3, "DisableObjectAt": 3)", -1, -1, 0.01,
         {{2.995, false}, {3.015, false}, {6, false}}},
    };
    for (const Case& c : cases) {
        // The case's index, taken from its address in the array, gives each world a label of its
        // own.
        TimedWorld t(std::string("timed") + std::to_string(&c - cases));
        // `fields` either is empty or begins with its own comma, so it can follow the last field
        // written here.
        t.open(std::string(R"([{"name": "Clock", "components": [{"type": "TimedObjectsController",
                                 "controlledObject": "Sign")") + c.fields + R"(}]},
                              {"name": "Sign"}])");
        EXPECT_TRUE(t.object("Sign").activeSelf()) << c.label;  // until the scene starts
        for (const Checkpoint& cp : c.checkpoints) {
            t.runUntil(cp.time, c.dt, c.pauseFrom, c.pauseTo);
            EXPECT_EQ(t.object("Sign").activeSelf(), cp.visible) << c.label << " at " << cp.time;
            // The controller's own state has to agree with what is seen, also where a hide or an
            // empty window changes nothing.
            auto state = t.object("Clock").getComponent<TimedObjectsController>()->state();
            EXPECT_EQ(state == TimedObjectsController::ObjectState::Enabled, cp.visible) << c.label << " at " << cp.time;
        }
    }
}

// Hiding its own object at the start also stops the controller's timing, so the show due at 1 s
// does not come, even after 5 s. With no controlledObject in the scene, the controller takes the
// object it sits on.
TEST(TimedObjects, AControllerOnItsOwnObjectHidesItForGood) {
    TimedWorld t("timed-self");
    t.open(R"([{"name": "Sign", "components": [{"type": "TimedObjectsController", "EnableObjectAt": 1}]}])");
    t.runUntil(5, 0.01);
    EXPECT_FALSE(t.object("Sign").activeSelf());
    auto& controller = *t.object("Sign").getComponent<TimedObjectsController>();
    EXPECT_EQ(controller.controlledObject.get(), &t.object("Sign"));
    EXPECT_EQ(controller.state(), TimedObjectsController::ObjectState::Disabeled);
}

TEST(TimedAnimation, TheAnimatorRunsOnlyInsideItsWindowAndTheSpriteFollowsTheFlags) {
    struct Checkpoint {
        double time;
        bool animating, spriteShown;
    };
    struct Case {
        const char* label;
        const char* fields;
        double dt;
        double pauseFrom, pauseTo;
        std::vector<Checkpoint> checkpoints;
    };
    // In the long-frame case, time goes from 1.0 straight to 1.25, past both 1.05 and 1.2, so the
    // animator does not start. In the paused case, the stop from 0.5 to 3 adds 2.5 s, which moves
    // the window from 1 and 2 to 3.5 and 4.5.
    const Case cases[] = {
        {"window 1 to 2, hidden before and after",
         R"("StartAnimationAt": 1, "StopAnimationAt": 2, "HideTheObjectInStart": true, "HideTheObjectafterAnim": true)", 0.01,
         -1, -1, {{0.995, false, false}, {1.015, true, true}, {1.995, true, true}, {2.015, false, false}, {5, false, false}}},
        {"window 1 to 2, sprite always shown", R"("StartAnimationAt": 1, "StopAnimationAt": 2)", 0.01, -1, -1,
         {{0.5, false, true}, {1.5, true, true}, {2.5, false, true}}},
        {"shown at the start, kept after", R"("StartAnimationAt": 1, "StopAnimationAt": 2, "HideTheObjectInStart": true)",
         0.01, -1, -1, {{0.5, false, false}, {1.5, true, true}, {2.5, false, true}}},
        {"start at the stop: never runs, sprite stays hidden",
         R"("StartAnimationAt": 2, "StopAnimationAt": 2, "HideTheObjectInStart": true)", 0.01, -1, -1,
         {{1.5, false, false}, {2.5, false, false}, {10, false, false}}},
        {"one frame jumps over the window: skipped, sprite never shown",
         R"("StartAnimationAt": 1.05, "StopAnimationAt": 1.2, "HideTheObjectInStart": true)", 0.25, -1, -1,
         {{1.0, false, false}, {1.5, false, false}, {3, false, false}}},
        {"paused at time scale 0: the window waits",
         R"("StartAnimationAt": 1, "StopAnimationAt": 2, "HideTheObjectInStart": true, "HideTheObjectafterAnim": true)", 0.01,
         0.5, 3, {{2.995, false, false}, {3.515, true, true}, {4.495, true, true}, {4.515, false, false}}},
    };
    for (const Case& c : cases) {
        TimedWorld t(std::string("anim") + std::to_string(&c - cases));
        t.open(std::string(R"([{"name": "Fan", "components": [
            {"type": "SpriteRenderer", "sprite": "a"}, {"type": "Animator", "controller": "spin"},
            {"type": "AnimController", )") + c.fields + "}]}]");
        auto& anim = *t.object("Fan").getComponent<Animator>();
        auto& sprite = *t.object("Fan").getComponent<SpriteRenderer>();
        // Starts at 0, so a first checkpoint before the window also proves that the clip has not
        // advanced since the load.
        float lastClock = 0;
        bool wasAnimating = false;
        for (const Checkpoint& cp : c.checkpoints) {
            t.runUntil(cp.time, c.dt, c.pauseFrom, c.pauseTo);
            EXPECT_EQ(anim.enabled(), cp.animating) << c.label << " at " << cp.time;
            EXPECT_EQ(sprite.enabled(), cp.spriteShown) << c.label << " at " << cp.time;
            // Switched off, the clip's clock holds (it has run exactly the window's time).
            if (!cp.animating && !wasAnimating) {
                // Compared only when the checkpoint before was outside the window too. In the
                // first case, the clock at 2.015 is merely noted, as the clip ran since 1.995, and
                // the clock at 5 must equal it.
                EXPECT_FLOAT_EQ(anim.stateTime(), lastClock) << c.label << " at " << cp.time;
            }
            lastClock = anim.stateTime();
            wasAnimating = cp.animating;
        }
    }
}

}  // namespace
}  // namespace quillo::testing
