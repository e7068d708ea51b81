// A headless world for the display behaviours: the rendering layer on the display fixture
// atlases, the UI with its localisation, an in-memory settings store, and a screen size.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../core/test_world.h"
#include "display/display_types.h"
#include "platform/render/render_layer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace quillo::testing {

inline void registerDisplayTestTypes(Registry& r) {
    registerRenderTypes(r);
    registerUiTypes(r);
    registerDisplayTypes(r);
}

struct DisplayWorld {
    explicit DisplayWorld(const std::string& label) : files(label) {
        std::filesystem::create_directories(files.dir() / "assets");
        std::filesystem::copy(std::filesystem::path(QUILLO_TEST_FIXTURES) / "display/atlases",
                              files.dir() / "assets/atlases", std::filesystem::copy_options::recursive);
        files.write("project.json", R"({"layers": ["Default"]})");
    }
    // The world goes before the store its behaviours write to.
    ~DisplayWorld() { w.world.reset(); }
    // Opens the world on one scene "Main" with the given objects (a JSON list).
    void open(const std::string& objectsJson, Screen screen = {1080, 1920}) {
        files.scene("Main", "{\"objects\": " + objectsJson + "}");
        files.buildList(R"(["Main"])");
        w.open();
        layer = &w.world->addSystem<RenderLayer>(*w.world, *w.content, w.log, screen);
        store.emplace(SettingsStore::inMemory(w.log));
        w.world->services().provide<SettingsStore>(&*store);
        ui = &w.world->addSystem<UiSystem>(*w.world);
    }
    // Loads the scene (creation hooks run now, start hooks at the next frame).
    void load() {
        std::vector<ContentFault> faults;
        ASSERT_TRUE(w.world->loadSceneNow("Main", &faults)) << (faults.empty() ? "" : faults[0].text());
    }
    World& world() { return *w.world; }
    // Whether a log line holds `text`.
    bool logMentions(const std::string& text) const {
        for (auto& e : w.log.entries())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }
    AtlasRegistry& atlases() { return layer->atlases(); }
    void run(int frames, double dt = 1.0 / 60.0) { w.run(frames, dt); }
    template <class T>
    T& at(const char* path) {
        return w.component<T>(path);
    }

    TestContent files;
    TestWorld w{files, registerDisplayTestTypes};
    RenderLayer* layer = nullptr;
    std::optional<SettingsStore> store;
    UiSystem* ui = nullptr;
};

}  // namespace quillo::testing
