// The game's session owns its systems through the world: they go after every object of a real
// level, the last added first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_session.h"

namespace quillo {
namespace {

// The game's own session over its real content: a level with ropes, belts and toys is played
// a moment, then the session goes. A system added last is the first to go, and by then every
// object has left the world and every body has left Box2D, while the physics stands.
TEST(SessionSystems, OutliveEveryObjectOfARealLevel) {
    GameSession game("session-systems");
    ASSERT_TRUE(game.session) << game.error;

    struct Witness : WorldSystem {
        World& world;
        std::vector<std::string>& seen;
        Witness(World& w, std::vector<std::string>& s) : world(w), seen(s) {}
        ~Witness() override {
            PhysicsWorld* physics = PhysicsWorld::of(world);
            seen.push_back("objects " + std::to_string(world.objects().size()));
            seen.push_back("bodies " + std::to_string(physics ? physics->box2d().GetBodyCount() : -1));
        }
    };
    std::vector<std::string> seen;
    World& world = *game.session->world;
    world.addSystem<Witness>(world, seen);
    ASSERT_TRUE(world.loadSceneNow("Level1"));
    for (int i = 0; i < 120; ++i) world.step(1.0 / 60);
    ASSERT_GT(world.objects().size(), 10u);
    ASSERT_GT(game.session->physics->box2d().GetBodyCount(), 1);
    game.session.reset();
    // Only the physics world's own ground body is left.
    EXPECT_EQ(seen, (std::vector<std::string>{"objects 0", "bodies 1"}));
}

}  // namespace
}  // namespace quillo
