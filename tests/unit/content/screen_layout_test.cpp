// Every screen of the game's own content, on five screen shapes and in the nine languages:
// each active button and label lies fully inside the visible interface (the centred column on
// screens with side bars), no two active buttons overlap, and every label's rasterised text
// fits its box. Each scene is checked as it opens and with each of its panels opened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../app/game_session.h"
#include "app/session.h"
#include "core/scene_object.h"
#include "platform/render/draw_list.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

struct ScreenShape {
    int width, height;
    const char* name;
};

// A common phone, a 20:9 phone, a 4:3 tablet, a square and a landscape desktop window.
const ScreenShape kShapes[] = {
    {540, 960, "phone16x9"}, {1080, 2400, "phone20x9"}, {1536, 2048, "tablet4x3"},
    {720, 720, "square"},    {1280, 720, "desktop"},
};

constexpr float kTolerance = 1.0f;  // screen pixels of rounding

bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
           inner.x + inner.w <= outer.x + outer.w + kTolerance && inner.y + inner.h <= outer.y + outer.h + kTolerance;
}

bool overlap(const PixelRect& a, const PixelRect& b) {
    float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kTolerance && h > kTolerance;
}

std::string describe(const PixelRect& r) {
    std::ostringstream s;
    s << "[" << r.x << ", " << r.y << " " << r.w << " x " << r.h << "]";
    return s.str();
}

bool isUnder(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->transform().parent())
        if (o == &ancestor) return true;
    return false;
}

class Layout : public ::testing::TestWithParam<ScreenShape> {
protected:
    void SetUp() override {
        const ScreenShape& shape = GetParam();
        game_.emplace(std::string("layout-") + shape.name, shape.width, shape.height);
        session_ = game_->session.get();
        ASSERT_TRUE(session_) << game_->error;
    }
    void TearDown() override { game_.reset(); }

    World& world() { return *session_->world; }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world().step(1.0 / 60);
    }

    // One look at the interface: what is drawn now, judged for the widgets under `within`
    // (the whole interface when null).
    void check(const std::string& where, const SceneObject* within) {
        DrawList list;
        appendUiDrawItems(world(), list);  // lays out and rasterises the labels
        Screen screen = screenOf(world());
        std::vector<std::pair<const UiButton*, PixelRect>> buttons;
        for (const UiEntry& e : collectUiObjects(world(), screen)) {
            if (within && !isUnder(*e.object, *within)) continue;
            const UiRoot& root = *e.root;
            float k = root.pixelsPerUnit(screen);
            float visible = root.visibleWidth(screen) * k;
            PixelRect column{(screen.width - visible) / 2, 0, visible, static_cast<float>(screen.height)};
            for (auto& c : e.object->components()) {
                auto* widget = dynamic_cast<UiWidget*>(c.get());
                if (!widget || !widget->isActiveAndEnabled()) continue;
                auto* button = dynamic_cast<UiButton*>(widget);
                auto* label = dynamic_cast<UiLabel*>(widget);
                if (!button && !label) continue;
                PixelRect box = widget->toScreenBox(widget->localBox(), root, screen).dest;
                // Widgets scrolled out of their clipped window are not on screen by design.
                if (e.panel.clip && !overlap(box, *e.panel.clip)) continue;
                const std::string path = e.object->path();
                if (button) {
                    // Click catchers behind panels cover everything on purpose.
                    if (box.w >= screen.width && box.h >= screen.height) continue;
                    EXPECT_TRUE(inside(box, column)) << where << ": button " << path << " " << describe(box)
                                                     << " is not inside the visible " << describe(column);
                    if (e.panel.clip) {
                        EXPECT_TRUE(inside(box, *e.panel.clip)) << where << ": button " << path << " is cut by its window";
                    }
                    for (auto& [other, otherBox] : buttons)
                        EXPECT_FALSE(overlap(box, otherBox)) << where << ": buttons " << path << " " << describe(box)
                                                             << " and " << other->sceneObject().path() << " "
                                                             << describe(otherBox) << " overlap";
                    buttons.emplace_back(button, box);
                    ++buttonsChecked_;
                }
                if (label && !label->text.empty()) {
                    EXPECT_TRUE(inside(box, column)) << where << ": label " << path << " " << describe(box)
                                                     << " is not inside the visible " << describe(column);
                    ++labelsChecked_;
                    const Image* image = label->drawnImage();
                    ASSERT_NE(image, nullptr) << where << ": label " << path << " drew nothing";
                    EXPECT_LE(image->width, box.w + kTolerance)
                        << where << ": the text of " << path << " (\"" << label->text << "\", "
                        << label->drawnStyle().pixelSize << " px) is " << image->width << " px wide in a box of " << box.w;
                    EXPECT_LE(image->height, box.h + kTolerance)
                        << where << ": the text of " << path << " (\"" << label->text << "\", "
                        << label->drawnStyle().pixelSize << " px) is " << image->height << " px high in a box of " << box.h;
                }
            }
        }
    }

    std::optional<GameSession> game_;
    Session* session_ = nullptr;
    int buttonsChecked_ = 0, labelsChecked_ = 0;
};

// The panels a scene opens later: objects with a panel under an interface root that are
// hidden when the scene starts (settings, credits, pause menu, winning screen, hint panels).
std::vector<SceneObject*> hiddenPanels(World& world) {
    std::vector<SceneObject*> out;
    for (UiPanel* panel : world.findAll<UiPanel>(true))
        if (!panel->sceneObject().activeSelf() && UiRoot::of(panel->sceneObject())) out.push_back(&panel->sceneObject());
    return out;
}

void showWithParents(SceneObject& object, std::vector<SceneObject*>& shown) {
    for (SceneObject* o = &object; o; o = o->transform().parent())
        if (!o->activeSelf()) {
            o->setActive(true);
            shown.push_back(o);
        }
}

TEST_P(Layout, EveryScreenFitsInEveryLanguage) {
    const ScreenShape& shape = GetParam();
    auto* localization = world().services().find<Localization>();
    ASSERT_NE(localization, nullptr);
    int scenes = 0;
    for (const std::string& scene : world().content().buildList()) {
        if (!fs::exists(world().content().sceneFile(scene))) continue;
        ++scenes;
        localization->setLanguage("ENG");
        ASSERT_TRUE(world().loadSceneNow(scene)) << scene;
        run(70);  // shutters open, the intro's logo lands, the menu pages are built
        std::vector<SceneObject*> panels = hiddenPanels(world());
        for (const std::string& language : Localization::languageNames()) {
            localization->setLanguage(language);
            run(2);  // labels read their keys and are shaped again
            std::string where = scene + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                                " in " + language;
            check(where, nullptr);
            for (SceneObject* panel : panels) {
                std::vector<SceneObject*> shown;
                showWithParents(*panel, shown);
                run(2);
                check(where + " with " + panel->path() + " open", panel);
                for (auto it = shown.rbegin(); it != shown.rend(); ++it) (*it)->setActive(false);
            }
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GE(scenes, 10) << "the intro, three menus and at least six levels";
    // Every scene and panel was really looked at (a broken walk would pass vacuously).
    EXPECT_GT(buttonsChecked_, 9 * 80);
    EXPECT_GT(labelsChecked_, 9 * 120);
    std::cout << shape.name << ": " << buttonsChecked_ << " buttons and " << labelsChecked_ << " labels checked\n";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Layout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillo
