// The level menu of the game's own content while a finger drags its list: every UI sprite
// that is drawn whole on the screen sits exactly where its own transforms, climbed one by one
// up to its root, put it. The draw walk composes frames on the way down the tree, so a fault
// there (a parent applied twice or skipped, a stale frame after a scroll) shows here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "../app/game_session.h"
#include "app/session.h"
#include "person_input.h"
#include "platform/render/draw_list.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"

namespace quillo::testing {
namespace {

namespace fs = std::filesystem;

// Compares two independent answers to where a sprite sits: the rectangle in the renderer's draw
// list, and the one worked out from the widget's own transforms under its outermost UI root. The
// fixture loads the level menu and lets it run for a second; checkFrame then does the comparison
// for each eligible sprite and returns the rectangles. The test calls it before, during and after
// a drag, and uses the returned maps to prove that the list really moved.
UiRoot* outermostRoot(const SceneObject& o) {
    UiRoot* found = nullptr;
    for (const SceneObject* p = &o; p; p = p->transform().parent())
        if (UiRoot* r = p->getComponent<UiRoot>()) found = r;
    return found;
}

// The two rectangles come from different chains of float arithmetic, so they may differ by less
// than a hundredth of a pixel on each side.
bool near(const PixelRect& a, const PixelRect& b) {
    constexpr float kEps = 0.01f;
    return std::fabs(a.x - b.x) < kEps && std::fabs(a.y - b.y) < kEps && std::fabs(a.w - b.w) < kEps &&
           std::fabs(a.h - b.h) < kEps;
}

// The parameter is the screen's width and height in pixels.
class MenuDrawPlace : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        auto [width, height] = GetParam();
        game_.emplace("menu-draw-place-" + std::to_string(width), width, height);
        session_ = game_->session.get();
        ASSERT_TRUE(session_) << game_->error;
        ASSERT_TRUE(session_->world->loadSceneNow("QuilloLevels"));
        // Sixty steps of 1/60 give the menu one simulated second before the first comparison.
        for (int i = 0; i < 60; ++i) session_->world->step(1.0 / 60);
    }
    void TearDown() override { game_.reset(); }

    // Checks this frame's list; returns where each checked sprite widget was drawn.
    std::map<const UiSprite*, PixelRect> checkFrame() {
        // Keyed by widget address, so maps from different frames can be matched as long as the
        // scene is not reloaded between them.
        std::map<const UiSprite*, PixelRect> placed;
        World& world = *session_->world;
        const Screen screen = *world.services().find<Screen>();
        const PixelRect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        const auto& items = session_->render->renderer().drawList().items;
        world.forEach<UiSprite>([&](UiSprite& w) {
            if (!w.isActiveAndEnabled() || w.spriteName.empty()) return;
            UiRoot* root = outermostRoot(w.sceneObject());
            if (!root) return;
            PanelContext panel = panelContextOf(w.sceneObject(), *root, screen);
            ScreenBox expected = w.toScreenBox(w.localBox(), *root, screen);
            const PixelRect& d = expected.dest;
            // A sprite in a clipping panel is measured against the clip rectangle, any other
            // against the whole screen.
            const PixelRect& bound = panel.clip ? *panel.clip : whole;
            // Only visible, unrotated sprites larger than a pixel and wholly inside both the bound
            // and the screen are compared. The screen is tested separately because a clip
            // rectangle may reach beyond it.
            bool whollySeen = panel.alpha > 0 && expected.rotation == 0 && d.w > 1 && d.h > 1 && d.x >= bound.x &&
                              d.y >= bound.y && d.x + d.w <= bound.x + bound.w && d.y + d.h <= bound.y + bound.h &&
                              d.x >= 0 && d.y >= 0 && d.x + d.w <= whole.w && d.y + d.h <= whole.h;
            if (!whollySeen) return;
            // The sprite name must match as well as the place, so a different picture drawn at the
            // same spot does not count.
            bool drawn = false;
            for (const DrawItem& item : items)
                drawn = drawn || (item.kind == DrawItem::Kind::Sprite && item.sprite == w.spriteName && near(item.dest, d));
            EXPECT_TRUE(drawn) << w.sceneObject().path() << " (" << w.spriteName << ") not drawn at " << d.x << ", "
                               << d.y << " " << d.w << " x " << d.h;
            placed[&w] = d;
        });
        return placed;
    }

    // Owns the session that session_ points to. It is optional because the screen size is known
    // only in SetUp, where it is built with emplace.
    std::optional<GameSession> game_;
    Session* session_ = nullptr;
};

TEST_P(MenuDrawPlace, EverySpriteIsDrawnWhereItsTransformsPutItWhileTheListIsDragged) {
    auto before = checkFrame();
    // checkFrame skips sprites that are not wholly seen, so an almost empty result would let the
    // test pass without having compared much.
    ASSERT_GT(before.size(), 10u) << "too few sprites seen whole to show anything";
    auto [width, height] = GetParam();
    float w = static_cast<float>(width), h = static_cast<float>(height);
    std::map<const UiSprite*, PixelRect> during;
    // Drags left across 45 percent of the width at mid height: on a 720 pixel screen from x 576 to
    // x 252, which is 324 pixels.
    PersonGesture swipe{{w * 0.8f, h * 0.5f}, {w * 0.35f, h * 0.5f}, 0.4, 1, 60, false};
    perform(*session_->world, session_->input, swipe, [&] {
        // Each frame overwrites the last, so a sprite keeps the place where it was last seen
        // whole, even if it has since left the screen.
        for (auto& [sprite, at] : checkFrame()) during[sprite] = at;
    });
    // Half a second after the gesture the places are checked once more, to catch a frame left
    // stale by the scroll.
    for (int i = 0; i < 30; ++i) session_->world->step(1.0 / 60);
    checkFrame();
    float moved = 0;
    // Only sprites seen whole both before and during the drag can be measured; the largest
    // horizontal shift among them counts.
    for (auto& [sprite, at] : during)
        if (auto it = before.find(sprite); it != before.end()) moved = std::max(moved, std::fabs(at.x - it->second.x));
    EXPECT_GT(moved, 20.0f) << "the drag did not move the list, so nothing moving was checked";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuDrawPlace,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 2400}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
}  // namespace quillo::testing
