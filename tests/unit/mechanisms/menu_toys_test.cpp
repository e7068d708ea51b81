/*
 * Runs the main menu's moving platform, its box generator and its click marker in one small
 * physics scene. The platform tests let bodies settle into contact first, then set velocities by
 * hand and step one frame to see what the platform makes of them. The generator tests count the
 * bodies named Box after chosen waits, since boxes come one by one over time. Each test loads the
 * scene afresh, so changes made to components do not reach the next test.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/callback_list.h"
#include "mechanism_world.h"
#include "mechanisms/menu_box_generator.h"
#include "mechanisms/menu_markers.h"
#include "mechanisms/menu_platform_controller.h"

namespace quillo::testing {
namespace {

// A platform at y 0 (top at 0.25), a crate with two colliders and a ball resting on it, and a
// ball beside it in the air.
constexpr const char* kMenuScene = R"({"objects": [
    {"name": "Platform", "components": [{"type": "BoxCollider2D", "size": [20, 0.5], "friction": 0},
                                         {"type": "MainMenuPlatformController"}]},
    {"name": "Crate", "position": [0, 0.45], "components": [{"type": "RigidBody2D", "fixedRotation": true},
        {"type": "BoxCollider2D", "size": [0.4, 0.4], "offset": [-0.1, 0], "friction": 0},
        {"type": "BoxCollider2D", "size": [0.4, 0.4], "offset": [0.1, 0], "friction": 0}]},
    {"name": "Ball", "position": [3, 0.45], "components": [{"type": "RigidBody2D", "fixedRotation": true},
        {"type": "CircleCollider2D", "radius": 0.2, "friction": 0}]},
    {"name": "Flyer", "position": [3, 5], "components": [{"type": "RigidBody2D", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": 0.2}]},
    {"name": "Generator", "components": [{"type": "MainMenuBoxGenerator", "BoxTemplate": "Box", "BoxYpos": 20,
        "BoxXmin": -5, "BoxXmax": 5, "minBoxesCount": 1, "maxBoxesCount": 4, "durationBetweenBoxes": 0.5}]},
    {"name": "Marker", "components": [{"type": "RigidBodyObject"}, {"type": "MovableTip"}]}
]})";

// Counts contacts and boxes for the tests below. Both counts read the live world, so they are only
// meaningful after load().
class MenuToysTest : public MechanismTest {
protected:
    // The template is kinematic and has no gravity. When a later test finds the boxes Dynamic,
    // that type must have been set after the box was made from the template.
    void SetUp() override {
        templates = {{"Box", R"({"name": "Box", "components": [{"type": "RigidBody2D", "bodyType": "Kinematic",
                                                                "gravityScale": 0},
                                                               {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})"}};
    }
    MainMenuPlatformController& platform() { return get<MainMenuPlatformController>("Platform"); }
    // Counts entries rather than objects: the platform lists an object once for each collider that
    // touches it, so the crate with its two colliders gives 2.
    int listed(const char* path) {
        int n = 0;
        for (auto& o : platform().touching()) n += o.get() == &obj(path);
        return n;
    }
    int boxes() {
        int n = 0;
        // Searches all bodies, so the crate, the balls and the flyer are passed over by name. The
        // comparison adds 1 or 0.
        for (auto* b : w.world->findAll<RigidBody2D>()) n += b->sceneObject().name() == "Box";
        return n;
    }
};

TEST_F(MenuToysTest, ThePlatformPushesLeftWhateverTheBodysOwnMotion) {
    load(kMenuScene);
    // Crate and ball start exactly on the platform's top: centre 0.45 less a half height or radius
    // of 0.2 is 0.25. Contacts are found only by stepping the physics, hence the wait before the
    // list is read.
    seconds(0.3);  // settle into contact
    EXPECT_EQ(listed("Crate"), 2) << "one entry per touching collider";
    EXPECT_EQ(listed("Ball"), 1);
    EXPECT_EQ(listed("Flyer"), 0);
    // The speeds run against the push, stand still and outrun it to the left. The answer is -2.5
    // each time, so the push replaces the horizontal velocity: adding to it would turn 3 into 0.5.
    for (float own : {3.f, 0.f, -6.f, 2.5f}) {
        get<RigidBody2D>("Ball").setVelocity({own, 0});
        // The flyer gets the same speed as the ball but has no contact and no gravity, so it shows
        // what a body does when the platform leaves it alone.
        get<RigidBody2D>("Flyer").setVelocity({own, 0});
        w.run(1);
        EXPECT_FLOAT_EQ(get<RigidBody2D>("Ball").velocity().x, -2.5f) << own;
        EXPECT_FLOAT_EQ(get<RigidBody2D>("Crate").velocity().x, -2.5f) << own;
        EXPECT_NEAR(get<RigidBody2D>("Ball").velocity().y, 0, 0.2) << "the vertical motion stays its own";
        EXPECT_FLOAT_EQ(get<RigidBody2D>("Flyer").velocity().x, own) << "not touching: not pushed";
    }
}

TEST_F(MenuToysTest, SweepSwitchesKeepTheContactList) {
    load(kMenuScene);
    seconds(0.3);
    struct Step {
        void (MainMenuPlatformController::*op)();
        bool sweeping;
    };
    // The order matters, because a toggle depends on the state before it. The platform sweeps from
    // the start, so the flags go off, on, off, on.
    const Step steps[] = {{&MainMenuPlatformController::EndSweep, false},
                          {&MainMenuPlatformController::ToggleSweepState, true},
                          {&MainMenuPlatformController::ToggleSweepState, false},
                          {&MainMenuPlatformController::BeginSweep, true}};
    for (const Step& s : steps) {
        (platform().*s.op)();
        // Set anew for every step. Otherwise the -2.5 from an earlier sweep would remain and pass
        // for a push while the sweep is off. With no friction, the unpushed ball keeps its 1.
        get<RigidBody2D>("Ball").setVelocity({1, 0});
        w.run(1);
        EXPECT_EQ(platform().sweeping(), s.sweeping);
        EXPECT_FLOAT_EQ(get<RigidBody2D>("Ball").velocity().x, s.sweeping ? -2.5f : 1.f);
        EXPECT_EQ(listed("Ball"), 1);
    }
}

TEST_F(MenuToysTest, ATwoColliderObjectIsPushedUntilItsLastColliderLetsGo) {
    load(kMenuScene);
    seconds(0.3);
    auto colliders = obj("Crate").getComponents<Collider2D>();
    // One of the two colliders goes, so one of the crate's two entries goes with it. The remaining
    // entry must be enough to keep the crate pushed.
    colliders[0]->setEnabled(false);
    w.run(1);
    EXPECT_EQ(listed("Crate"), 1);
    get<RigidBody2D>("Crate").setVelocity({4, 0});
    w.run(1);
    EXPECT_FLOAT_EQ(get<RigidBody2D>("Crate").velocity().x, -2.5f);
    // The crate is destroyed while still in contact. The one entry left afterwards is the ball's.
    w.world->destroyImmediate(obj("Crate"));
    w.run(1);
    EXPECT_EQ(platform().touching().size(), 1u) << "a destroyed object is dropped";
}

TEST_F(MenuToysTest, GeneratorDropsOneToThreeBoxesPerCall) {
    load(kMenuScene);
    std::set<int> seen;
    for (int call = 0; call < 40; ++call) {
        int before = boxes();
        get<MainMenuBoxGenerator>("Generator").GenerateBoxes();
        // The longest run makes three boxes at 0.5 s intervals, which takes about 1 s. Waiting 1.6
        // s lets each call finish, so its boxes are not counted for the next one.
        seconds(1.6);
        int made = boxes() - before;
        EXPECT_GE(made, 1);
        EXPECT_LE(made, 3);
        seen.insert(made);
    }
    // The upper limit of 4 is exclusive, so the counts are 1 to 3. Forty calls give the random
    // choice room to produce each of them.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(MenuToysTest, QuickCallsRunSideBySideAndTheirBoxesInterleave) {
    load(kMenuScene);
    auto& g = get<MainMenuBoxGenerator>("Generator");
    // Equal limits fix the count at 2, which makes the timing below exact.
    g.minBoxesCount = g.maxBoxesCount = 2;
    g.GenerateBoxes();
    seconds(0.1);
    g.GenerateBoxes();
    // Each call drops its first box at once. The second boxes are due at 0.5 s for the first call
    // and at 0.6 s for the second, so the checks at 0.45, 0.55 and 0.65 s see 2, 3 and 4.
    EXPECT_EQ(boxes(), 2);
    seconds(0.35);
    EXPECT_EQ(boxes(), 2);
    seconds(0.1);  // 0.55 s: the first call's second box
    EXPECT_EQ(boxes(), 3);
    seconds(0.1);  // 0.65 s: the second call's
    EXPECT_EQ(boxes(), 4);
    seconds(1);
    EXPECT_EQ(boxes(), 4);
    for (auto* b : w.world->findAll<RigidBody2D>())
        if (b->sceneObject().name() == "Box") {
            EXPECT_EQ(b->bodyType(), BodyType2D::Dynamic);
        }
}

TEST_F(MenuToysTest, TheClickMarkerNotesAClickAndAMissingTemplateIsReportedOnce) {
    load(kMenuScene);
    // Calls the operation by its name with an empty argument list, the way scene data would refer
    // to it, and not through a C++ method.
    invokeOperation(*w.world, get<RigidBodyObject>("Marker"), "Clicked", Json::array());
    EXPECT_EQ(logCount("Clicked"), 1);
    auto& g = get<MainMenuBoxGenerator>("Generator");
    // Both calls find no usable template, yet only one line is logged. The wait shows that no box
    // arrives later either.
    g.BoxTemplate.name = "";
    g.GenerateBoxes();
    g.GenerateBoxes();
    seconds(1);
    EXPECT_EQ(logCount("MainMenuBoxGenerator on 'Generator': missing a box template"), 1);
    EXPECT_EQ(boxes(), 0);
}

}  // namespace
}  // namespace quillo::testing
