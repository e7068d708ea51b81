// A headless world for the mechanisms: physics, input, a camera and the screen, with the
// mechanism, render (animators) and UI (position tween) kinds registered.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../core/test_world.h"
#include "core/scene_object.h"
#include "mechanisms/mechanism_types.h"
#include "platform/input/gestures.h"
#include "platform/input/input_system.h"
#include "platform/input/input_types.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/render/render_layer.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_types.h"

namespace quillo::testing {

// The fixture passes this function to its TestWorld, so that the scenes and templates written by
// the tests can name components of all five kinds in their JSON.
inline void registerMechanismTestTypes(Registry& r) {
    registerRenderTypes(r);
    registerPhysicsTypes(r);
    registerInputTypes(r);
    registerUiTypes(r);
    registerMechanismTypes(r);
}

// The base fixture for mechanism tests. A derived fixture fills `templates` in SetUp, and the test
// itself then calls load(), because nothing is opened or loaded before that.
class MechanismTest : public ::testing::Test {
protected:
    // `start`: run one frame so that behaviours start.
    void load(const std::string& sceneJson, bool start = true) {
        // All content has to be written before w.open(), and the two systems are added before the
        // scene loads, so its components find physics and input in place.
        files.buildList(R"(["Main"])");
        files.write("project.json", R"({"layers": ["Default"]})");
        files.scene("Main", sceneJson);
        for (auto& [name, json] : templates) files.templ(name, json);
        w.open();
        physics = &w.world->addSystem<PhysicsWorld>(*w.world);
        input = &w.world->addSystem<InputSystem>(*w.world);
        w.world->services().provide(&screen);
        // A failed ASSERT returns from load() only and the test body goes on, so the last log
        // entry is printed here to show why the scene did not load.
        ASSERT_TRUE(w.world->loadSceneNow("Main")) << (w.log.entries().empty() ? "" : w.log.entries().back().text);
        if (start) w.run(1);
    }
    SceneObject& obj(const char* path) { return w.object(path); }
    template <class T>
    T& get(const char* path) {
        return w.component<T>(path);
    }
    int logCount(const std::string& part) const { return w.logCount(part); }
    // Gesture notices as the recognisers send them.
    static void pan(PanGesture& g, float dx) { g.panned.call(PanEvent{g, Vec3(dx, 0, 0), Vec2{}}); }
    // The old state is always given as Possible, whatever was sent before.
    static void changeState(Gesture& g, GestureState s) { g.stateChanged.call(GestureStateChange{g, GestureState::Possible, s}); }
    void seconds(double s) { w.seconds(s); }

    std::vector<std::pair<std::string, std::string>> templates;  // written by load()
    TestContent files{"mechanisms"};
    // Takes `files` by reference, so `files` must stay declared above it.
    TestWorld w{files, registerMechanismTestTypes};
    Screen screen;
    // Both pointers are null until load() has added the systems.
    PhysicsWorld* physics = nullptr;
    InputSystem* input = nullptr;
};

}  // namespace quillo::testing
