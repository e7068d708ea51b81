/*
 * Decides when held pointers amount to a tap, press, release or pan. The first three settle their
 * state inside the pointer hooks, while a pan only adds up movement there and reports it from
 * frameDone or when the last pointer goes up. A sequence lasts from the first pointer down to the
 * last one up or cancelled, and only then does the state return to Possible through these hooks.
 */
#include "platform/input/gestures.h"

#include <algorithm>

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
            // Leave the loop at once: the callbacks run by setState may change the pointer list or
            // destroy the gesture.
            setState(GestureState::Failed);
            return;
        }
}

void TapGesture::began(const PointerSample& p) {
    // Later fingers do not restart the clock, so the time limit covers the whole touch.
    if (pointerCount() == 1) firstDown_ = p.time;
}

void TapGesture::ended(const PointerSample& p) {
    if (pointerCount() > 0) return;
    // Exactly maxTime still counts. A tap that failed by moving skips this and only returns to
    // Possible.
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
    // A second finger does not press again while the first is held.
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
    // Back to Possible at once, or setState would ignore the next release as no change.
    setState(GestureState::Possible);
}

void ReleaseGesture::cancelled(const PointerSample&) {
    if (pointerCount() > 0) return;
    setState(GestureState::Failed);
    setState(GestureState::Possible);
}

// --- pan -----------------------------------------------------------------------------------------

void PanGesture::began(const PointerSample&) {
    // More fingers join the pan under way; only the first resets its sums.
    if (pointerCount() > 1) return;
    gathered_ = {};
    pending_ = {};
    framesHeld_ = 0;
}

void PanGesture::moved(const PointerSample&, Vec2 delta) {
    // Gathered until the frame ends: one update per frame, however often the device reports.
    if (running(state()) || state() == GestureState::Possible) pending_ += delta;
}

void PanGesture::frameDone() {
    // Flushed before counting, so framesHeld_ is still 0 in the frame of the touch.
    flush();
    ++framesHeld_;
}

void PanGesture::onActivityChanged(bool active) {
    Gesture::onActivityChanged(active);
    if (!active) pending_ = {};
}

float PanGesture::frameSeconds() const {
    float frame = world().realDeltaTime();
    // Never zero, so a speed can be worked out by dividing by it.
    return frame > 0 ? frame : 1.0f / 60.0f;
}

void PanGesture::flush() {
    if (pending_ == Vec2{}) return;
    Vec2 movement = pending_;
    // Cleared before update runs handlers, so the same movement cannot be reported twice.
    pending_ = {};
    if (running(state())) {
        update(movement, GestureState::Changed, frameSeconds());
        return;
    }
    if (state() != GestureState::Possible) return;
    // Sums vectors, not path length: 6 pixels right and then 6 left leave 0. Began carries the
    // whole sum, so movement made before the threshold is not lost.
    gathered_ += movement;
    if (gathered_.length() > startDistance)
        update(gathered_, GestureState::Began, frameSeconds() * static_cast<float>(std::max(1, framesHeld_)));
}

void PanGesture::ended(const PointerSample&) {
    if (pointerCount() > 0) return;
    // May itself start the pan, in which case Began and Ended both come from this call.
    flush();  // the last frame's movement, up to where it went up
    worldDelta_ = {};
    screenDelta_ = {};
    setState(running(state()) ? GestureState::Ended : GestureState::Failed);
    setState(GestureState::Possible);
}

void PanGesture::cancelled(const PointerSample&) {
    if (pointerCount() > 0) return;
    // Unlike a normal end, a cancel drops movement not yet reported.
    pending_ = {};
    worldDelta_ = {};
    screenDelta_ = {};
    setState(running(state()) ? GestureState::Cancelled : GestureState::Failed);
    setState(GestureState::Possible);
}

void PanGesture::update(Vec2 screenDelta, GestureState state, float seconds) {
    screenDelta_ = screenDelta;
    deltaSeconds_ = seconds;
    worldDelta_ = {};
    // With no camera for the layer the world delta stays zero, but the screen delta is still
    // reported.
    if (Camera* camera = Camera::showing(world(), sceneObject().layer())) {
        const Screen* shown = world().services().find<Screen>();
        float upp = camera->worldUnitsPerPixel(shown ? *shown : Screen{});
        // Screen y points down and world y up: at 0.01 units per pixel, (20, 30) becomes (0.2,
        // -0.3).
        worldDelta_ = {screenDelta.x * upp, -screenDelta.y * upp, 0};
    }
    // The deltas are stored by now, so state handlers can read them. One of them may destroy the
    // gesture, hence the check before panned.
    Ref<PanGesture> self(this);
    setState(state);
    if (self) panned.call(PanEvent{*this, worldDelta_, screenDelta_, deltaSeconds_});
}

}  // namespace quillo
