// A headless world for the menu tests: the engine kinds, progress and menu kinds, a shutter
// stand-in, an in-memory settings store, a fixed screen, a UI system with a fake text
// renderer and a URL opener without a browser. Content comes from tests/fixtures/menus or
// from a temporary folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../core/required.h"
#include "../ui/ui_fixture.h"
#include "app/menu_types.h"
#include "core/content.h"
#include "core/core_types.h"
#include "core/world.h"
#include "platform/app/url_opener.h"
#include "platform/render/screen.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "progress/progress_types.h"

namespace quillo::testing {

// Stands in for the transition shutter: counts its Close calls.
class ShutterProbe : public Behaviour {
public:
    int closes = 0;
    void Close() { ++closes; }
};

inline void registerMenuTestTypes(Registry& r) {
    registerCoreTypes(r);
    registerUiTypes(r);
    registerProgressTypes(r);
    registerMenuTypes(r);
    r.component<ShutterProbe>("ShutterProbe").base<Behaviour>().op("Close", &ShutterProbe::Close);
}

inline std::filesystem::path menuFixtures() { return std::filesystem::path(QUILLO_TEST_FIXTURES) / "menus"; }

class MenuWorld {
public:
    explicit MenuWorld(const std::filesystem::path& contentDir = menuFixtures(), int screenWidth = 720,
                       int screenHeight = 1280)
        : screen{screenWidth, screenHeight} {
        log.setEcho(false);
        registerMenuTestTypes(registry);
        std::vector<ContentFault> faults;
        auto opened = Content::open(contentDir, contentDir / "assets", faults);
        if (!opened) {
            ADD_FAILURE() << (faults.empty() ? "content" : faults[0].text());
            return;
        }
        content = std::make_unique<Content>(std::move(*opened));
        world = std::make_unique<World>(registry, *content, log);
        world->services().provide<SettingsStore>(&store);
        world->services().provide<Screen>(&screen);
        world->services().provide<UrlOpener>(&urls);
        ui = &world->addSystem<UiSystem>(*world, &text);
    }
    // The world goes before the store, screen and content it was given.
    ~MenuWorld() { world.reset(); }

    bool load(const std::string& scene) {
        std::vector<ContentFault> faults;
        bool ok = world->loadSceneNow(scene, &faults);
        EXPECT_TRUE(ok) << (faults.empty() ? "" : faults[0].text());
        return ok;
    }
    void run(int frames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) world->step(dt);
    }
    template <class T>
    T& get(const std::string& path) {
        SceneObject& o = required(world->find(path), "object " + path);
        return required(o.getComponent<T>(), "such component on " + path);
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (auto& e : store.entries()) out.push_back(e.key);
        return out;
    }
    bool press(float x, float y) {
        bool taken = dispatchUiPointer(*world, PointerEvent{PointerEvent::Phase::Down, 0, {x, y}, true});
        dispatchUiPointer(*world, PointerEvent{PointerEvent::Phase::Up, 0, {x, y}, true});
        return taken;
    }

    Registry registry;
    Log log;
    FakeTextRenderer text;
    Screen screen;
    UrlOpener urls;
    SettingsStore store = SettingsStore::inMemory(log);
    std::unique_ptr<Content> content;
    std::unique_ptr<World> world;
    UiSystem* ui = nullptr;
};

}  // namespace quillo::testing
