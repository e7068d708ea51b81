#include "platform/input/gestures.h"

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace quillo {

namespace {
bool running(GestureState s) { return s == GestureState::Began || s == GestureState::Changed; }
}  // namespace

// --- tap ---------------------------------------------------------------------------------------

void TapGesture::moved(const PointerSample&, Vec2) {
    if (state() != GestureState::Possible) return;
    for (auto& t : pointers())
        if ((t.current - t.start).length() > maxDistance) {
            setState(GestureState::Failed);
            return;
        }
}

void TapGesture::began(const PointerSample& p) {
    if (pointerCount() == 1) firstDown_ = p.time;
}

void TapGesture::ended(const PointerSample& p) {
    if (pointerCount() > 0) return;
    if (state() == GestureState::Possible)
        setState(p.time - firstDown_ <= maxTime ? GestureState::Recognized : GestureState::Failed);
    setState(GestureState::Possible);
}

void TapGesture::cancelled(const PointerSample&) {
    if (pointerCount() > 0) return;
    if (state() == GestureState::Possible) setState(GestureState::Failed);
    setState(GestureState::Possible);
}

// --- press and release -------------------------------------------------------------------------

void PressGesture::began(const PointerSample&) {
    if (pointerCount() == 1) setState(GestureState::Recognized);
}

void PressGesture::ended(const PointerSample&) {
    if (pointerCount() == 0) setState(GestureState::Possible);
}

void PressGesture::cancelled(const PointerSample&) {
    if (pointerCount() == 0) setState(GestureState::Possible);
}

void ReleaseGesture::ended(const PointerSample&) {
    if (pointerCount() > 0) return;
    setState(GestureState::Recognized);
    setState(GestureState::Possible);
}

void ReleaseGesture::cancelled(const PointerSample&) {
    if (pointerCount() > 0) return;
    setState(GestureState::Failed);
    setState(GestureState::Possible);
}

// --- pan -----------------------------------------------------------------------------------------

void PanGesture::began(const PointerSample&) {
    if (pointerCount() == 1) gathered_ = {};
}

void PanGesture::moved(const PointerSample&, Vec2 delta) {
    if (running(state())) {
        update(delta, GestureState::Changed);
        return;
    }
    if (state() != GestureState::Possible) return;
    gathered_ += delta;
    if (gathered_.length() > startDistance) update(gathered_, GestureState::Began);
}

void PanGesture::ended(const PointerSample&) {
    if (pointerCount() > 0) return;
    worldDelta_ = {};
    screenDelta_ = {};
    setState(running(state()) ? GestureState::Ended : GestureState::Failed);
    setState(GestureState::Possible);
}

void PanGesture::cancelled(const PointerSample&) {
    if (pointerCount() > 0) return;
    worldDelta_ = {};
    screenDelta_ = {};
    setState(running(state()) ? GestureState::Cancelled : GestureState::Failed);
    setState(GestureState::Possible);
}

void PanGesture::update(Vec2 screenDelta, GestureState state) {
    screenDelta_ = screenDelta;
    worldDelta_ = {};
    if (Camera* camera = Camera::showing(world(), sceneObject().layer())) {
        const Screen* shown = world().services().find<Screen>();
        float upp = camera->worldUnitsPerPixel(shown ? *shown : Screen{});
        worldDelta_ = {screenDelta.x * upp, -screenDelta.y * upp, 0};
    }
    Ref<PanGesture> self(this);
    setState(state);
    if (self) panned.call(PanEvent{*this, worldDelta_, screenDelta_});
}

}  // namespace quillo
