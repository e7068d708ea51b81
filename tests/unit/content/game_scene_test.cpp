// Scenes of the game checked on a live session: the velocity belt of Level 3 shows arrows
// that point the way it carries (its tiles are mirrored while it runs toward -x), and the
// intro already draws from the HD atlases.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "../app/game_session.h"
#include "app/session.h"
#include "core/scene_object.h"
#include "mechanisms/auto_seer_controller.h"
#include "platform/render/atlas.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class GameScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session_) << game_.error; }
    GameSession game_{"game-scene"};
    Session* session_ = game_.session.get();
};

TEST_F(GameScene, TheIntroDrawsFromTheHdAtlases) {
    ASSERT_TRUE(session_->world->loadSceneNow("Intro"));
    session_->world->step(1.0 / 60);
    for (const char* atlas : {"game", "ui", "backgrounds", "shutter"}) {
        const Atlas* hd = session_->render->atlases().replacement(atlas);
        ASSERT_NE(hd, nullptr) << atlas;
        EXPECT_EQ(hd->name, std::string(atlas) + "_HD");
    }
}

TEST_F(GameScene, TheVelocityBeltsTilesFaceTheWayItCarries) {
    World& world = *session_->world;
    ASSERT_TRUE(world.loadSceneNow("Level3"));
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) world.step(1.0 / 60);
    };
    run(40);
    auto* seer = world.find("Seer")->getComponent<AutoSeerController>();
    ASSERT_NE(seer, nullptr);
    SceneObject* tile = world.find("Seer/Strip/T0");
    ASSERT_NE(tile, nullptr);
    struct Step {
        void (AutoSeerController::*command)();
        float scaleX;
        const char* name;
    };
    const Step steps[] = {{&AutoSeerController::MoveBackward, -1.0f, "toward -x"},
                          {&AutoSeerController::MoveForward, 1.0f, "toward +x"},
                          {&AutoSeerController::MoveBackward, -1.0f, "toward -x again"}};
    for (const Step& s : steps) {
        (seer->*s.command)();
        run(10);
        EXPECT_EQ(tile->transform().localScale().x, s.scaleX) << s.name;
    }
}

}  // namespace
}  // namespace quillo
