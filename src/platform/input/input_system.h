// The input layer of a world: each frame it takes the events of the InputQueue service,
// finds what each pointer came down on (the topmost hit area: UI first, then colliders seen
// through their cameras), and hands the pointer to that object's pointer and drag receivers
// and to the gesture recognisers on it and its parents. Also tracks the escape key.
// A world system and a service (`world.services().find<InputSystem>()`).
#pragma once

#include <functional>
#include <vector>

#include "core/ref.h"
#include "core/world.h"
#include "platform/input/pointer.h"

namespace quillo {

class Component;
class Gesture;
class SceneObject;

class InputSystem final : public WorldSystem {
public:
    // Made by `world.addSystem<InputSystem>(world)`; offers itself as a service, and an
    // InputQueue of its own unless the world already has one.
    explicit InputSystem(World& world);
    InputSystem(const InputSystem&) = delete;

    static InputSystem* of(World& world) { return world.services().find<InputSystem>(); }

    // True in the frame in which the escape key went down.
    bool escapeWentDown() const { return escapeWentDown_; }
    InputQueue& queue() { return *queue_; }
    double clock() const { return clock_; }  // real seconds since the system began

    // A handler offered every pointer event before the world's hit areas (the UI's
    // widgets); when it takes the event, nothing else sees it.
    using FirstHandler = std::function<bool(const PointerEvent&)>;
    void setFirstHandler(FirstHandler handler) { firstHandler_ = std::move(handler); }

    // The object whose hit area is topmost at this screen point, or null.
    SceneObject* hitAt(Vec2 screen) const;

    void processInput(World& world) override;

private:
    struct Capture {
        int pointerId = 0;
        bool fromMouse = true;
        Vec2 down, last;
        bool dragging = false;
        bool inWorld = false;  // came down on a world area (a collider), not on the UI
        Ref<Component> area;  // the hit area it came down on
        std::vector<Ref<Component>> receivers;
        std::vector<Ref<Gesture>> gestures;
    };
    void pointer(const PointerEvent& e);
    void down(const PointerEvent& e);
    void move(Capture& c, const PointerEvent& e);
    void finish(size_t index, const PointerEvent& e, bool cancelled);
    void cutOffGestures(Capture& c, Vec2 where);
    void cutOffReceivers(Capture& c, const PointerEvent& e);
    Component* topmostArea(Vec2 screen) const;

    World& world_;
    FirstHandler firstHandler_;
    InputQueue ownQueue_;
    InputQueue* queue_;
    std::vector<Capture> captures_;
    std::vector<Ref<Gesture>> frameGestures_;  // kept to reuse its storage each frame
    double clock_ = 0;
    bool escapeWentDown_ = false;
    bool escapeHeld_ = false;
};

}  // namespace quillo
