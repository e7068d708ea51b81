// The velocity belt of Level 3 shows arrows that point the way it carries: its tiles are
// mirrored while it runs toward -x and drawn as made while it runs toward +x.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/session.h"
#include "core/scene_object.h"
#include "mechanisms/auto_seer_controller.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

TEST(BeltArrows, TheTilesFaceTheWayTheBeltCarries) {
    fs::path data = fs::temp_directory_path() / ("quillo-belt-arrows-" + std::to_string(::getpid()));
    SessionOptions options;
    std::ostringstream err;
    ASSERT_TRUE(findGameData(std::nullopt, options, err)) << err.str();
    options.dataDir = data.string();
    options.echoLog = false;
    std::vector<ContentFault> faults;
    auto session = Session::open(options, faults);
    ASSERT_TRUE(session);
    World& world = *session->world;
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
    session.reset();
    fs::remove_all(data);
}

}  // namespace
}  // namespace quillo
