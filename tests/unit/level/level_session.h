// The real game session (headless) over the level fixture content, with a fresh data folder
// per test: level scenes with a shutter, timer, panels, a hint script, a toy on a gate over a
// battery and the goal.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/session.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "level/level_manager.h"
#include "platform/input/pointer.h"
#include "progress/level.h"

namespace quillo::testing {

class LevelSession : public ::testing::Test {
public:
    void SetUp() override {
        data = std::filesystem::temp_directory_path() /
               ("quillo-level-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data);
        SessionOptions options;
        options.contentDir = std::string(QUILLO_TEST_FIXTURES) + "/level";
        options.assetsDir = QUILLO_BUILD_ASSETS;
        options.dataDir = data.string();
        options.echoLog = false;
        std::vector<ContentFault> faults;
        session = Session::open(options, faults);
        ASSERT_TRUE(session) << (faults.empty() ? "" : faults[0].text());
    }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(data);
    }

    World& world() { return *session->world; }
    SettingsStore& store() { return *session->store; }
    void load(const std::string& scene) {
        std::vector<ContentFault> faults;
        ASSERT_TRUE(world().loadSceneNow(scene, &faults)) << (faults.empty() ? "" : faults[0].text());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world().step(1.0 / 60.0);
    }
    // Frames of real time (the game clock stands still while paused).
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // Loads the level and lets the shutter open: the controller is Running.
    void play(const std::string& scene = "Level1") {
        world().setTimeScale(1);  // as the level controller leaves it before a scene change
        load(scene);
        seconds(0.7);
        ASSERT_EQ(manager().State(), LevelState::Running);
    }
    void escape() {
        session->input.push(KeyEvent{Key::Escape, true});
        session->input.push(KeyEvent{Key::Escape, false});
        frames(1);
    }
    LevelManager& manager() { return *LevelManager::manager.get(); }
    Level& record() { return *manager().sceneObject().getComponent<Level>(); }
    SceneObject* at(const std::string& path) { return world().find(path); }
    bool shown(const std::string& path) {
        SceneObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    template <class T>
    T* find(const std::string& path) {
        SceneObject* o = at(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    int logged(const std::string& text) const {
        int n = 0;
        for (auto& e : session->log.entries()) n += e.text.find(text) != std::string::npos;
        return n;
    }
    std::string stored(const std::string& key) { return store().getString(key); }

    std::filesystem::path data;
    std::unique_ptr<Session> session;
};

}  // namespace quillo::testing
