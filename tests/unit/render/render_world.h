// A headless world with the rendering layer installed, over a temporary content folder that
// holds the fixture atlases under assets/atlases.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "../core/test_world.h"
#include "platform/render/render_layer.h"

namespace quillo::testing {

inline std::filesystem::path fixtureAtlases() { return std::filesystem::path(QUILLO_TEST_FIXTURES) / "render/atlases"; }

struct RenderWorld {
    explicit RenderWorld(const std::string& label) : files(label) {
        std::filesystem::create_directories(files.dir() / "assets");
        std::filesystem::copy(fixtureAtlases(), files.dir() / "assets/atlases", std::filesystem::copy_options::recursive);
        files.write("project.json", R"({"layers": ["Default", "Hidden"],
                                        "sortingLayers": ["Background", "Default", "Front"]})");
    }
    // Writes the build list (one scene) and opens the world with the rendering layer.
    void open(const std::string& sceneJson, Screen screen = {400, 800}) {
        files.scene("Main", sceneJson);
        files.buildList(R"(["Main"])");
        w.open();
        layer = &w.world->addSystem<RenderLayer>(*w.world, *w.content, w.log, screen);
        std::vector<ContentFault> faults;
        ASSERT_TRUE(w.world->loadSceneNow("Main", &faults)) << (faults.empty() ? "" : faults[0].text());
    }
    World& world() { return *w.world; }
    void run(int frames, double dt = 1.0 / 60.0) { w.run(frames, dt); }
    template <class T>
    T& at(const char* path) {
        return w.component<T>(path);
    }
    int errorsContaining(const std::string& text) const {
        int n = 0;
        for (auto& e : w.log.entries())
            if (e.level == LogLevel::Error && e.text.find(text) != std::string::npos) ++n;
        return n;
    }

    TestContent files;
    TestWorld w{files, registerRenderTypes};
    RenderLayer* layer = nullptr;
};

}  // namespace quillo::testing
