// A headless world with every game kind registered, physics, input and an in-memory settings
// store, plus `Tally`, a behaviour whose operations note their calls in order, for the
// tests of the shutter, timer, loader and goal objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "../core/test_world.h"
#include "audio/audio_behaviours.h"
#include "core/behaviour.h"
#include "hints/hint_types.h"
#include "level/level_types.h"
#include "platform/audio/audio_types.h"
#include "platform/input/input_system.h"
#include "platform/input/input_types.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_layer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_types.h"
#include "progress/progress_types.h"

namespace quillo::testing {

class Tally : public Behaviour {
public:
    std::vector<std::string> calls;
    void A() { calls.push_back("A"); }
    void B() { calls.push_back("B"); }
};

inline void registerLevelTestTypes(Registry& r) {
    registerRenderTypes(r);
    registerPhysicsTypes(r);
    registerInputTypes(r);
    registerUiTypes(r);
    registerAudioTypes(r);
    registerProgressTypes(r);
    registerHintTypes(r);
    registerAudioBehaviours(r);
    registerLevelTypes(r);
    r.component<Tally>("Tally").base<Behaviour>().op("A", &Tally::A).op("B", &Tally::B);
}

class LevelTestWorld {
public:
    explicit LevelTestWorld(const std::string& label) : files(label), w(files, registerLevelTestTypes) {
        files.write("project.json", R"({"layers": ["Default", "", "", "Toy", "", "", "", "", "", "Rope"]})");
    }
    // The world goes before the store its behaviours write to.
    ~LevelTestWorld() { w.world.reset(); }
    // Writes the one scene "Main" and the build list, opens the world and loads the scene.
    void open(const std::string& objectsJson, const std::string& buildList = R"(["Main", "Other"])") {
        files.buildList(buildList);
        files.scene("Main", "{\"objects\": " + objectsJson + "}");
        files.scene("Other", R"({"objects": []})");
        w.open();
        w.world->services().provide<SettingsStore>(&store);
        physics = &w.world->addSystem<PhysicsWorld>(*w.world);
        input = &w.world->addSystem<InputSystem>(*w.world);
        std::vector<ContentFault> faults;
        ASSERT_TRUE(w.world->loadSceneNow("Main", &faults)) << (faults.empty() ? "" : faults[0].text());
    }
    World& world() { return *w.world; }
    void frames(int n, double dt = 1.0 / 60.0) { w.run(n, dt); }
    void escape() {
        input->queue().push(KeyEvent{Key::Escape, true});
        input->queue().push(KeyEvent{Key::Escape, false});
        frames(1);
    }
    template <class T>
    T* at(const std::string& path) {
        SceneObject* o = w.world->find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    Log& log() { return w.log; }

    TestContent files;
    TestWorld w;
    SettingsStore store = SettingsStore::inMemory(w.log);
    PhysicsWorld* physics = nullptr;
    InputSystem* input = nullptr;
};

}  // namespace quillo::testing
