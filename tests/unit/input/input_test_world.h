// A headless world with physics, input and a camera, a behaviour that records what the
// gestures on its object report, and a stand-in UI widget.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../physics/physics_test_world.h"
#include "platform/input/gestures.h"
#include "platform/input/input_source.h"
#include "platform/input/input_system.h"
#include "platform/input/input_types.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace quillo::testing {

inline const char* stateName(GestureState s) {
    switch (s) {
        case GestureState::Possible: return "Possible";
        case GestureState::Began: return "Began";
        case GestureState::Changed: return "Changed";
        case GestureState::Recognized: return "Recognized";
        case GestureState::Cancelled: return "Cancelled";
        case GestureState::Failed: return "Failed";
    }
    return "?";
}

class GestureProbe : public Behaviour {
public:
    std::vector<std::string> heard;  // "TapGesture Recognized", ... (returns to Possible left out)
    std::vector<Vec3> panWorld;
    std::vector<Vec2> panScreen;

    void onStart() override {
        for (auto* g : sceneObject().getComponents<Gesture>()) {
            g->stateChanged.subscribe(*this, [this](const GestureStateChange& c) {
                if (c.state != GestureState::Possible) heard.push_back(c.gesture.type()->name + " " + stateName(c.state));
            });
            if (auto* pan = dynamic_cast<PanGesture*>(g))
                pan->panned.subscribe(*this, [this](const PanEvent& e) {
                    panWorld.push_back(e.worldDelta);
                    panScreen.push_back(e.screenDelta);
                });
        }
    }
};

// A UI-like widget: a screen rectangle that hears pointers and drags.
class FakeWidget : public Component, public HitArea, public PointerReceiver, public DragReceiver {
public:
    PixelRect rect{0, 0, 100, 100};
    std::vector<std::string> heard;
    std::vector<Vec2> drags;

    bool hitsScreenPoint(Vec2 p) const override {
        return p.x >= rect.x && p.y >= rect.y && p.x <= rect.x + rect.w && p.y <= rect.y + rect.h;
    }
    float hitPriority() const override { return kUiHitPriority; }
    void onPointerDown(const PointerEvent&) override { heard.push_back("down"); }
    void onPointerUp(const PointerEvent&, bool over) override { heard.push_back(over ? "up over" : "up outside"); }
    void onPointerCancel(const PointerEvent&) override { heard.push_back("cancel"); }
    void onDragStart(Vec2) override { heard.push_back("drag start"); }
    void onDrag(Vec2 d) override { drags.push_back(d); }
    void onDragEnd() override { heard.push_back("drag end"); }
};

inline void registerInputTestTypes(Registry& r) {
    registerPhysicsTestTypes(r);
    registerCameraType(r);
    registerInputTypes(r);
    r.component<GestureProbe>("GestureProbe").base<Behaviour>();
    r.component<FakeWidget>("FakeWidget").base<Component>();
}

class InputTest : public ::testing::Test {
protected:
    void load(const std::string& sceneJson) {
        files.buildList(R"(["Main"])");
        files.write("project.json", R"({"layers": ["Default", "UI"]})");
        files.scene("Main", sceneJson);
        w.open();
        physics = &w.world->addSystem<PhysicsWorld>(*w.world);
        input = &w.world->addSystem<InputSystem>(*w.world);
        w.world->services().provide(&screen);
        ASSERT_TRUE(w.world->loadSceneNow("Main"));
        w.run(1);  // behaviours start
    }
    SceneObject& obj(const char* path) { return w.object(path); }
    Vec2 toScreen(Vec2 world) { return Camera::showing(*w.world, 0)->worldToScreen(world, screen); }
    // Queues a pointer event at a world point; `frames` frames then run.
    void pointer(PointerEvent::Phase phase, Vec2 world, int frames = 1, int id = 0, bool mouse = true) {
        input->queue().push(PointerEvent{phase, id, toScreen(world), mouse});
        w.run(frames);
    }
    GestureProbe& probe(const char* path) { return *obj(path).getComponent<GestureProbe>(); }

    TestContent files{"input"};
    TestWorld w{files, registerInputTestTypes};
    Screen screen;  // 720 x 1280; the camera shows 10 units of height: 128 pixels per unit
    PhysicsWorld* physics = nullptr;
    InputSystem* input = nullptr;
};

// A camera, the touch-input object and a belt-like object with all four recognisers; a rope
// whose link (a child) carries the collider while its press gesture sits on the rope.
constexpr const char* kGestureScene = R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5, "cullingMask": ["Default"]}]},
    {"name": "TouchInput", "components": [{"type": "MouseInput"}, {"type": "TouchScreenInput"}]},
    {"name": "Belt", "components": [
        {"type": "BoxCollider2D", "size": [4, 1]},
        {"type": "TapGesture"}, {"type": "PressGesture"}, {"type": "ReleaseGesture"}, {"type": "PanGesture"},
        {"type": "GestureProbe"}]},
    {"name": "Rope", "position": [0, 3], "components": [{"type": "PressGesture"}, {"type": "GestureProbe"}],
     "children": [{"name": "Link", "position": [1, 0], "components": [
         {"type": "CircleCollider2D", "radius": 0.3}, {"type": "PanGesture"}, {"type": "GestureProbe"}]}]}
]})";

}  // namespace quillo::testing
