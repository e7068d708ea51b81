// The level header as a player uses it, on the real Level 1 at phone sizes: one tap on the
// restart button starts the level again (and counts a start in the stored record), and the
// hint button carries the number of hints left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "../app/game_session.h"
#include "core/scene_object.h"
#include "level/level_manager.h"
#include "person_input.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "progress/level.h"

namespace quillo::testing {
namespace {

namespace fs = std::filesystem;

struct Size {
    int width, height;
};

class HeaderPlayer : public GameSession {
public:
    HeaderPlayer(Size size, const std::string& tag) : GameSession("header-" + tag, size.width, size.height) {}
    World& world() { return *session->world; }
    bool load(const std::string& scene) { return world().loadSceneNow(scene); }
    // The middle of a UI widget on the screen, where a finger taps it.
    Vec2 centreOf(const std::string& path) {
        SceneObject* o = world().find(path);
        UiWidget* widget = o ? o->getComponent<UiWidget>() : nullptr;
        UiRoot* root = widget ? widget->root() : nullptr;
        if (!root) return {-1, -1};
        PixelRect r = widget->toScreenBox(widget->localBox(), *root, screenOf(world())).dest;
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void tap(Vec2 at) { perform(world(), session->input, PersonGesture{at, at, 0.08, 1, 60, false}); }
    Level& record() { return *world().find("Level")->getComponent<Level>(); }

};

TEST(LevelHeader, OneTapOnRestartReloadsTheLevelAndCountsAStart) {
    for (Size size : {Size{540, 960}, Size{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        HeaderPlayer p(size, "restart-" + std::to_string(size.height));
        ASSERT_TRUE(p.session);
        ASSERT_TRUE(p.load("Level1"));
        wait(p.world(), 1.0, 60);  // the shutter opens: the first start is counted
        ASSERT_EQ(p.record().NumberOfStartedPlays, 1);
        LevelManager* before = LevelManager::manager.get();

        p.tap(p.centreOf("UI/Normal/Restart"));
        wait(p.world(), 1.0, 60);
        LevelManager* after = LevelManager::manager.get();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before) << "the level was not loaded again";
        EXPECT_EQ(p.world().sceneName(), "Level1");
        EXPECT_EQ(after->State(), LevelState::Running);
        EXPECT_EQ(p.record().NumberOfStartedPlays, 2);
        EXPECT_NE(p.session->store->getString("Quillo_1").find(";P9:2;"), std::string::npos)
            << p.session->store->getString("Quillo_1");
    }
}

TEST(LevelHeader, RestartWaitsForTheShutterLikeTheOtherHeaderButtons) {
    HeaderPlayer p({540, 960}, "restart-early");
    ASSERT_TRUE(p.session);
    ASSERT_TRUE(p.load("Level1"));
    LevelManager* before = LevelManager::manager.get();
    p.tap(p.centreOf("UI/Normal/Restart"));  // while the shutter still opens
    wait(p.world(), 0.5, 60);
    EXPECT_EQ(LevelManager::manager.get(), before);
}

TEST(LevelHeader, TheHintButtonShowsTheHintsLeft) {
    struct Case {
        int stored;  // -1: never stored
        const char* shown;
    } cases[] = {{-1, "25"}, {3, "3"}, {0, "0"}};
    for (const Case& c : cases) {
        HeaderPlayer p({540, 960}, "badge-" + std::to_string(c.stored));
        ASSERT_TRUE(p.session);
        if (c.stored >= 0) p.session->store->setInt("HINTS", c.stored);
        ASSERT_TRUE(p.load("Level1"));
        wait(p.world(), 0.6, 60);
        EXPECT_EQ(p.world().find("UI/Normal/Hint/Badge/Count")->getComponent<UiLabel>()->text, c.shown);
        // Showing the count writes nothing: the confirmation panel owns the key.
        EXPECT_EQ(p.session->store->hasKey("HINTS"), c.stored >= 0);
    }
}

}  // namespace
}  // namespace quillo::testing
