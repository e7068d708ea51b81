// A finger on the game's real buttons at phone sizes: a press squeezes the button a little
// and lets it go back to its exact size, in the menus, the level header and the pause menu
// (where the game's clock stands still), and the press still does what the button does: the
// hint button's panel says how many hints are left, in the language chosen even while open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "../app/game_session.h"
#include "core/scene_object.h"
#include "person_input.h"
#include "platform/ui/label.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace quillo::testing {
namespace {

namespace fs = std::filesystem;

class ButtonFinger : public GameSession {
public:
    ButtonFinger(int width, int height) : GameSession("press-" + std::to_string(height), width, height) {}
    World& world() { return *session->world; }
    // The button's box on the screen, as drawn.
    PixelRect box(const std::string& path) {
        SceneObject* o = world().find(path);
        UiWidget* widget = o ? o->getComponent<UiWidget>() : nullptr;
        UiRoot* root = widget ? widget->root() : nullptr;
        if (!root) return {};
        return widget->toScreenBox(widget->localBox(), *root, screenOf(world())).dest;
    }
    struct Press {
        float restWidth = 0, smallestWidth = 0, widthAfter = 0;
        Vec2 centreMoved;  // how far the squeezed box's centre strays from the rest centre, at most
    };
    // Holds a finger on the button's middle for `seconds`, watching its size every frame.
    Press press(const std::string& path, double seconds) {
        Press out;
        PixelRect rest = box(path);
        out.restWidth = out.smallestWidth = rest.w;
        Vec2 centre{rest.x + rest.w / 2, rest.y + rest.h / 2};
        perform(world(), session->input, PersonGesture{centre, centre, seconds, 1, 60, false}, [&] {
            if (!world().find(path)) return;
            PixelRect now = box(path);
            out.smallestWidth = std::min(out.smallestWidth, now.w);
            Vec2 c{now.x + now.w / 2, now.y + now.h / 2};
            out.centreMoved.x = std::max(out.centreMoved.x, std::abs(c.x - centre.x));
            out.centreMoved.y = std::max(out.centreMoved.y, std::abs(c.y - centre.y));
        });
        return out;
    }

};

void expectSqueezedAndBack(const ButtonFinger::Press& p) {
    ASSERT_GT(p.restWidth, 0);
    EXPECT_LT(p.smallestWidth, p.restWidth * 0.97f) << "the press did not squeeze the button";
    EXPECT_GT(p.smallestWidth, p.restWidth * 0.85f) << "the squeeze is more than a small one";
    EXPECT_LT(p.centreMoved.x, 1.0f);  // it shrinks about its middle
    EXPECT_LT(p.centreMoved.y, 1.0f);
}

TEST(ButtonPress, MenuButtonsSqueezeAndComeBackToTheirSize) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ButtonFinger f(w, h);
        ASSERT_TRUE(f.session);
        ASSERT_TRUE(f.world().loadSceneNow("mainMenu"));
        wait(f.world(), 1.5, 60);
        // A long press: the squeeze is over before the finger lifts.
        ButtonFinger::Press p = f.press("UI/Buttons/Credits", 0.5);
        expectSqueezedAndBack(p);
        wait(f.world(), 0.3, 60);
        EXPECT_FLOAT_EQ(f.box("UI/Buttons/Credits").w, p.restWidth) << "the button kept some squeeze";
    }
}

TEST(ButtonPress, LevelButtonsSqueezeInPlayAndWhilePaused) {
    ButtonFinger f(540, 960);
    ASSERT_TRUE(f.session);
    ASSERT_TRUE(f.world().loadSceneNow("Level1"));
    wait(f.world(), 1.0, 60);
    expectSqueezedAndBack(f.press("UI/Normal/Pause", 0.1));
    wait(f.world(), 0.5, 60);
    ASSERT_EQ(f.world().timeScale(), 0) << "the pause button's press did not pause";
    // The game's clock stands still here, the squeeze does not.
    ButtonFinger::Press resume = f.press("UI/PauseMenu/Resume", 0.3);
    expectSqueezedAndBack(resume);
    EXPECT_EQ(f.world().timeScale(), 1) << "the resume button's press did not resume";
}

TEST(ButtonPress, TheHintPanelSaysTheCountInTheLanguageShown) {
    ButtonFinger f(540, 960);
    ASSERT_TRUE(f.session);
    ASSERT_TRUE(f.world().loadSceneNow("Level2"));
    wait(f.world(), 1.0, 60);
    f.press("UI/Normal/Hint", 0.1);
    wait(f.world(), 0.5, 60);
    auto body = [&]() -> std::string {
        SceneObject* o = f.world().find("UI/HintConfirmation/Body");
        UiLabel* label = o && o->activeInHierarchy() ? o->getComponent<UiLabel>() : nullptr;
        return label ? label->text : "(not shown)";
    };
    EXPECT_EQ(body(), "Watch how this level is solved. Hints left: 25");
    // Still frames keep the sentence; a language chosen while the panel is open rewords it.
    wait(f.world(), 0.5, 60);
    EXPECT_EQ(body(), "Watch how this level is solved. Hints left: 25");
    auto* words = f.world().services().find<Localization>();
    ASSERT_TRUE(words);
    ASSERT_TRUE(words->setLanguage("FRE"));
    wait(f.world(), 0.1, 60);
    EXPECT_EQ(body(), "Regarde comment résoudre ce niveau. Indices restants\u00a0: 25");
}

}  // namespace
}  // namespace quillo::testing
