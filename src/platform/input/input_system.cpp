/*
 * Turns queued pointer events into calls on receivers and gestures. Each frame processInput()
 * advances the clock, reads the keys and passes the pointers one by one to pointer(), which routes
 * them by phase. down() picks the topmost area and records its listeners in a Capture; move() and
 * finish() find that Capture by pointer id, so a pointer keeps its first target wherever it goes.
 * Handlers may change the world as they run, so listeners are held as Refs, copied before the
 * calls and tested before use.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <limits>

#include "core/scene_object.h"
#include "platform/input/gesture.h"
#include "platform/input/input_source.h"
#include "platform/input/input_thresholds.h"
#include "platform/render/screen.h"

namespace quillo {

namespace {

bool listens(const Component& c) {
    return dynamic_cast<const PointerReceiver*>(&c) || dynamic_cast<const DragReceiver*>(&c);
}

// Whether anything on the object (receivers) or up its parents (recognisers) hears pointers.
bool hasListener(const SceneObject& object) {
    for (auto& c : object.components())
        if (c->isActiveAndEnabled() && listens(*c)) return true;
    for (const SceneObject* o = &object; o; o = o->transform().parent())
        for (auto* g : o->getComponents<Gesture>())
            if (g->isActiveAndEnabled()) return true;
    return false;
}

// Skips refs whose component has gone and components that are no T, so one list can serve both
// receiver interfaces. Each ref is read just before its call, since an earlier call may have
// destroyed a later component.
template <class T, class Fn>
void each(const std::vector<Ref<Component>>& refs, Fn fn) {
    for (auto& r : refs)
        if (auto* t = dynamic_cast<T*>(r.get())) fn(*t);
}

}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {
    queue_ = world.services().find<InputQueue>();
    if (!queue_) {
        queue_ = &ownQueue_;
        world.services().provide(queue_);
    }
    world.services().provide(this);
}

void InputSystem::processInput(World& world) {
    clock_ += world.realDeltaTime();
    escapeWentDown_ = false;
    for (auto& k : queue_->keys()) {
        if (k.key != Key::Escape) continue;
        // Only a change from up to down counts, so repeated downs of a held key do not fire again.
        // A down and an up in the same frame still leave the flag set.
        if (k.down && !escapeHeld_) escapeWentDown_ = true;
        escapeHeld_ = k.down;
    }
    // A source switched off since the last frame takes its pointers from the recognisers.
    for (auto& c : captures_)
        if (!c.gestures.empty() && !inputSourceOn(world_, c.fromMouse)) cutOffGestures(c, c.last);
    // Handlers may push new events (a sim script, say): those wait for the next frame.
    std::vector<PointerEvent> events;
    events.swap(queue_->pointers());
    // The swap has emptied the pointer list, so this drops the keys read above. It must come
    // before the handlers run, or it would drop the events they push.
    queue_->clear();
    for (auto& e : events) pointer(e);
    // Continuous gestures report the whole frame's movement once (each gesture once, even
    // when two of its fingers are held).
    frameGestures_.clear();
    // A gesture whose last pointer went up this frame is in no capture any more and gets no
    // frameDone().
    for (auto& c : captures_)
        for (auto& g : c.gestures)
            if (g && std::find(frameGestures_.begin(), frameGestures_.end(), g) == frameGestures_.end())
                frameGestures_.push_back(g);
    for (auto& g : frameGestures_)
        if (g) g->frameDone();
}

void InputSystem::pointer(const PointerEvent& e) {
    if (firstHandler_ && firstHandler_(e)) return;
    auto it = std::find_if(captures_.begin(), captures_.end(), [&](const Capture& c) { return c.pointerId == e.pointerId; });
    size_t index = static_cast<size_t>(it - captures_.begin());
    switch (e.phase) {
        case PointerEvent::Phase::Down:
            // The old capture is cancelled rather than released, so an id never holds two
            // captures.
            if (it != captures_.end()) finish(index, e, true);  // its up was lost
            down(e);
            break;
        case PointerEvent::Phase::Move:
            // A move without a capture, such as a mouse hovering with no button down, goes no
            // further.
            if (it != captures_.end()) move(*it, e);
            break;
        case PointerEvent::Phase::Up:
        case PointerEvent::Phase::Cancel:
            if (it != captures_.end()) finish(index, e, e.phase == PointerEvent::Phase::Cancel);
            break;
    }
}

// One pass keeps the best UI area and the best world area apart; a UI hit wins at the end whatever
// the world area's distance.
Component* InputSystem::topmostArea(Vec2 screen) const {
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    // UI: the topmost widget under the point.
    Component* ui = nullptr;
    float uiPriority = kNone;
    // World: of the listening areas that the point is on or within the touch target of, the
    // one whose picture is nearest; equally near (both drawn under the point, say), the
    // topmost; then the later object.
    Component* world = nullptr;
    float worldDistance = std::numeric_limits<float>::infinity(), worldPriority = kNone;
    const Screen* shown = world_.services().find<Screen>();
    float target = kTouchTargetScreenShare * static_cast<float>((shown ? *shown : Screen{}).height);
    for (auto& o : world_.objects()) {
        if (o->destroyPending() || !o->activeInHierarchy()) continue;
        for (auto* area : o->getComponents<HitArea>()) {
            auto* c = dynamic_cast<Component*>(area);
            if (!c || !c->isActiveAndEnabled()) continue;
            float priority = area->hitPriority();
            if (priority >= kUiHitPriority) {
                if (priority >= uiPriority && area->hitsScreenPoint(screen)) {
                    ui = c;
                    uiPriority = priority;
                }
                continue;
            }
            // Once a UI area is hit no world area can win, so the remaining ones are not measured.
            if (ui || !hasListener(*o)) continue;  // nothing here listens: toys, trigger zones
            std::optional<TouchReach> reach = area->touchReach(screen);
            // A point on the shape always passes. On a screen 1920 pixels high the target is 144,
            // so a shape 40 wide reaches (144 - 40) / 2 = 52 pixels past its picture, and one 200
            // wide reaches 0.
            if (!reach || (!reach->onShape && reach->distance > std::max(0.0f, (target - reach->narrowest) / 2))) continue;
            if (reach->distance > worldDistance || (reach->distance == worldDistance && priority < worldPriority)) continue;
            world = c;
            worldDistance = reach->distance;
            worldPriority = priority;
        }
    }
    return ui ? ui : world;
}

SceneObject* InputSystem::hitAt(Vec2 screen) const {
    Component* area = topmostArea(screen);
    return area ? &area->sceneObject() : nullptr;
}

void InputSystem::down(const PointerEvent& e) {
    Capture c;
    c.pointerId = e.pointerId;
    c.fromMouse = e.fromMouse;
    c.down = c.last = e.screen;
    Component* area = topmostArea(e.screen);
    if (area) {
        SceneObject& hit = area->sceneObject();
        c.area = area;
        auto* hitArea = dynamic_cast<HitArea*>(area);
        c.inWorld = hitArea && hitArea->hitPriority() < kUiHitPriority;
        // With the source off, a world area's receivers are left out along with the gestures,
        // while a UI widget's receivers stay.
        bool sourceOn = inputSourceOn(world_, e.fromMouse);
        // A mechanism's drag receiver (the stick) is player input like a gesture.
        if (!c.inWorld || sourceOn)
            for (auto& comp : hit.components())
                if (comp->isActiveAndEnabled() && listens(*comp)) c.receivers.emplace_back(comp.get());
        if (sourceOn)
            for (SceneObject* o = &hit; o; o = o->transform().parent())
                for (auto* g : o->getComponents<Gesture>())
                    if (g->isActiveAndEnabled()) c.gestures.emplace_back(g);
    }
    // Stored even when nothing was hit: later events of this pointer then find a capture with
    // nobody to call.
    captures_.push_back(c);
    // Copies: handlers may destroy what they were handed.
    auto receivers = c.receivers;
    auto gestures = c.gestures;
    each<PointerReceiver>(receivers, [&](PointerReceiver& r) { r.onPointerDown(e); });
    // The clock moves once per frame, so samples of the same frame carry the same time.
    PointerSample sample{e.pointerId, e.screen, clock_};
    for (auto& g : gestures)
        if (g) g->pointerDown(sample);
}

void InputSystem::move(Capture& c, const PointerEvent& e) {
    if (e.screen == c.last) return;
    Vec2 last = c.last;
    c.last = e.screen;
    // Measured straight from the touch-down, not along the path. Down at x = 100, a move to 108
    // starts nothing; a move to 112 starts the drag and reports 12, and a move to 115 then reports
    // 3. Once started, the drag goes on even back at the starting point.
    bool startDrag = !c.dragging && (e.screen - c.down).length() > kDragStartPixels;
    bool drag = c.dragging || startDrag;
    if (startDrag) c.dragging = true;
    // Cancelled at the previous position, because these gestures have not heard of the new one.
    if (!c.gestures.empty() && !inputSourceOn(world_, c.fromMouse)) cutOffGestures(c, last);
    if (c.inWorld && !c.receivers.empty() && !inputSourceOn(world_, c.fromMouse)) cutOffReceivers(c, e);
    // Copied after the cut-offs, so listeners that were just cancelled do not hear this move as
    // well.
    auto receivers = c.receivers;
    auto gestures = c.gestures;
    Vec2 down = c.down;
    each<PointerReceiver>(receivers, [&](PointerReceiver& r) { r.onPointerMove(e); });
    if (drag)
        each<DragReceiver>(receivers, [&](DragReceiver& r) {
            if (startDrag) {
                r.onDragStart(down);
                r.onDrag(e.screen - down);
            } else {
                r.onDrag(e.screen - last);
            }
        });
    PointerSample sample{e.pointerId, e.screen, clock_};
    for (auto& g : gestures)
        if (g) g->pointerMove(sample);
}

void InputSystem::finish(size_t index, const PointerEvent& e, bool cancelled) {
    // An up may carry a position that no move reported. Playing it as a move first lets the
    // listeners catch up, and a drag can still start here.
    if (!cancelled) move(captures_[index], e);
    Capture c = captures_[index];
    captures_.erase(captures_.begin() + static_cast<long>(index));
    // Asked again because a handler called by move() may have switched the source off; a cancel
    // skips move(), so for it this is the first check.
    if (!c.gestures.empty() && !inputSourceOn(world_, c.fromMouse)) {
        cutOffGestures(c, c.last);
        c.gestures.clear();
    }
    auto* area = dynamic_cast<HitArea*>(c.area.get());
    // False when the area has gone or was switched off since the down. This is the exact hit test,
    // without the wider reach that down() allows.
    bool over = area && c.area->isActiveAndEnabled() && area->hitsScreenPoint(e.screen);
    each<PointerReceiver>(c.receivers, [&](PointerReceiver& r) {
        if (cancelled) r.onPointerCancel(e);
        else r.onPointerUp(e, over);
    });
    if (c.dragging) each<DragReceiver>(c.receivers, [&](DragReceiver& r) { r.onDragEnd(); });
    PointerSample sample{e.pointerId, e.screen, clock_};
    for (auto& g : c.gestures)
        if (g) cancelled ? g->pointerCancel(sample) : g->pointerUp(sample);
}

// The capture lives on without receivers, so switching the source on again does not bring them
// back before the next down.
void InputSystem::cutOffReceivers(Capture& c, const PointerEvent& e) {
    auto receivers = std::move(c.receivers);
    c.receivers.clear();
    each<PointerReceiver>(receivers, [&](PointerReceiver& r) { r.onPointerCancel(e); });
    if (c.dragging) each<DragReceiver>(receivers, [&](DragReceiver& r) { r.onDragEnd(); });
}

// As with the receivers, the gestures are dropped for the rest of this press; `where` is the
// position their cancel reports.
void InputSystem::cutOffGestures(Capture& c, Vec2 where) {
    auto gestures = std::move(c.gestures);
    c.gestures.clear();
    PointerSample sample{c.pointerId, where, clock_};
    for (auto& g : gestures)
        if (g) g->pointerCancel(sample);
}

}  // namespace quillo
