// A headless world over a small fixture content folder, for core tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/content.h"
#include "core/core_types.h"
#include "core/json.h"
#include "core/log.h"
#include "core/type_builder.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "core/world_event.h"
#include "required.h"

namespace quillo::testing {

// Writes scenes and templates into a temporary content folder and opens a world on it.
class TestContent {
public:
    explicit TestContent(const std::string& label) {
        dir_ = std::filesystem::temp_directory_path() / ("quillo-test-" + label + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates");
    }
    ~TestContent() { std::filesystem::remove_all(dir_); }

    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative) << text;
    }
    void scene(const std::string& name, const std::string& json) { write("scenes/" + name + ".json", json); }
    void templ(const std::string& name, const std::string& json) { write("templates/" + name + ".json", json); }
    void buildList(const std::string& namesJson) { write("build.json", "{\"scenes\": " + namesJson + "}"); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

struct TestWorld {
    Registry registry;
    Log log;
    std::unique_ptr<Content> content;
    std::unique_ptr<World> world;

    template <class RegisterFn>
    TestWorld(const TestContent& files, RegisterFn registerTypes) : files_(files) {
        log.setEcho(false);
        registerCoreTypes(registry);
        registerTypes(registry);
    }
    // Reads the build list and project settings; call once they are written.
    void open() {
        std::vector<ContentFault> faults;
        auto opened = Content::open(files_.dir(), files_.dir() / "assets", faults);
        ASSERT_TRUE(opened) << (faults.empty() ? "" : faults[0].text());
        content = std::make_unique<Content>(std::move(*opened));
        world = std::make_unique<World>(registry, *content, log);
    }
    void run(int frames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) world->step(dt);
    }
    // Game seconds at 60 frames a second.
    void seconds(double s) { run(static_cast<int>(s * 60 + 0.5)); }

    // The object at `path` and a component of it; a missing one fails the test.
    SceneObject& object(const char* path) { return required(world->find(path), std::string("object ") + path); }
    template <class T>
    T& component(const char* path) {
        return required(object(path).getComponent<T>(), std::string("such component on ") + path);
    }
    // Log lines containing `part`.
    int logCount(const std::string& part) const {
        int n = 0;
        for (auto& e : log.entries()) n += e.text.find(part) != std::string::npos;
        return n;
    }

private:
    const TestContent& files_;
};

}  // namespace quillo::testing
