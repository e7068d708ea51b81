// The cost of building one frame's draw list for a busy screen: a UI of 500 widgets (sprites,
// labels, buttons) over 300 world sprites, drawn with the game's atlases and fonts.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "bench_content.h"
#include "allocation_counter.h"
#include "app/label_text.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_layer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace quillo::bench {
namespace {

// Fills the renderer's draw list over and over for a fixed scene and reports the time, the items
// and the heap allocations of a frame. UiBenchWorld does all the setup: it registers the component
// types, builds the world and its systems, fills it with objects, then steps and draws once.
// UiDrawList repeats only the fill call, so the scene stands still while the clock runs.
const char* const kGameSprites[] = {"toy_ball", "toy_box", "toy_star", "crate", "battery", "chain_link"};
const char* const kUiSprites[] = {"btn_play", "btn_pause", "dot_on", "level_item_frame", "cup_3", "power_2"};

// Members are destroyed in reverse order of declaration, which alone would take uiDraws and labels
// before world; the destructor resets world first for that reason.
struct UiBenchWorld : BenchContent {
    std::unique_ptr<World> world;
    RenderLayer* render = nullptr;
    std::unique_ptr<LabelTextRenderer> labels;
    UiDrawSource uiDraws;
    Screen screen{1080, 1920};

    // The base class is built first, so registry, content and log are ready here. Types are
    // registered before the world is made and before any component is added.
    UiBenchWorld(int widgets, int sprites) : BenchContent("ui", {}, QUILLO_BUILD_ASSETS) {
        registerRenderTypes(registry);
        registerUiTypes(registry);
        world = std::make_unique<World>(registry, *content, log);
        render = &world->addSystem<RenderLayer>(*world, *content, log, screen);
        labels = std::make_unique<LabelTextRenderer>(log);
        world->addSystem<UiSystem>(*world, labels.get());
        render->renderer().addSource(uiDraws);

        world->createObject("Camera").addComponent<Camera>().orthographicSize = 9.6f;
        for (int i = 0; i < sprites; ++i) {
            SceneObject& o = world->createObject("Sprite");
            // Twenty to a row: with 300 sprites x runs from -5 to 4.5 and y from -9 to -0.6 over
            // 15 rows.
            o.transform().setPosition(Vec3{static_cast<float>(i % 20) * 0.5f - 5, static_cast<float>(i / 20) * 0.6f - 9, 0});
            auto& r = o.addComponent<SpriteRenderer>();
            r.atlas.name = "game";
            r.setSprite(kGameSprites[i % 6]);
            // Neighbours get different orders, 0, 1, 2 and again 0, so creation order is not
            // sorting order.
            r.sortingOrder = i % 3;
        }
        SceneObject& root = world->createObject("UI");
        root.addComponent<UiRoot>().setVirtualHeight(2560);
        // Thirds of sprites, labels and buttons (a sprite with a label child each).
        for (int i = 0; i < widgets; ++i) {
            SceneObject& o = world->createObject("Widget", &root);
            // Ten to a row: 500 widgets make 50 rows, x from -630 to 630 and y from -1200 to 1152.
            // Rows lie 48 apart, so the sprites 120 high overlap.
            o.transform().setLocalPosition(Vec3{static_cast<float>(i % 10) * 140 - 630, static_cast<float>(i / 10) * 48 - 1200, 0});
            switch (i % 3) {
                case 0: {
                    auto& s = o.addComponent<UiSprite>();
                    s.atlas.name = "ui";
                    s.spriteName = kUiSprites[i % 6];
                    s.size = {120, 120};
                    break;
                }
                case 1: {
                    auto& l = o.addComponent<UiLabel>();
                    // The number makes every label's text different.
                    l.text = "Level " + std::to_string(i);
                    l.fontSize = 28;
                    l.size = {130, 40};
                    break;
                }
                default: {
                    auto& s = o.addComponent<UiSprite>();
                    s.atlas.name = "ui";
                    s.spriteName = "button_wide_green";
                    s.size = {130, 44};
                    o.addComponent<UiButton>().size = {130, 44};
                    break;
                }
            }
        }
        world->step(1.0 / 60);
        render->renderer().fill(*world, screen);  // labels rendered and cached, sheets read
    }
    // The world goes before the labels and draw source its systems were given.
    ~UiBenchWorld() { world.reset(); }
};

void UiDrawList(benchmark::State& state) {
    UiBenchWorld w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // More fills before the count starts, so what only the first frames allocate stays out of the
    // figure.
    for (int i = 0; i < 5; ++i) w.render->renderer().fill(*w.world, w.screen);
    std::size_t before = allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        w.render->renderer().fill(*w.world, w.screen);
        benchmark::DoNotOptimize(w.render->renderer().drawList().items.data());
        ++frames;
    }
    // Read before the counters are set, since adding a counter may itself allocate.
    std::size_t allocations = allocationCount() - before;
    state.counters["items"] = static_cast<double>(w.render->renderer().drawList().items.size());
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
// Both cases keep five widgets to three sprites; the first is five times the second, which shows
// how the cost grows.
BENCHMARK(UiDrawList)->Args({500, 300})->Args({100, 60})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo::bench
