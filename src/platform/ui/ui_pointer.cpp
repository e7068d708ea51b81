/*
 * Routes pointer events to the interface and tells the caller whether they were taken. A Down
 * picks the topmost target and stores a press under its pointer id; later moves with that id go to
 * the stored target wherever the pointer is, until Up or Cancel removes the press. The target gets
 * direct calls, and the listeners on its object are notified alongside. Callbacks may destroy
 * objects or reset the dispatcher, so targets are held by reference and looked up again between
 * calls.
 */
#include "platform/ui/ui_pointer.h"

#include <algorithm>
#include <functional>

#include "core/world.h"
#include "platform/ui/pointer_listener.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_space.h"
#include "platform/ui/ui_tree.h"

namespace quillo {

namespace {

// Every listener on the target's object; the target is re-read through its reference since a
// callback may destroy it.
void notify(const Ref<Component>& targetRef, const std::function<void(UiPointerListener&)>& fn) {
    Component* target = targetRef.get();
    if (!target) return;
    // Gathered before the first call, so a callback that adds or removes components does not
    // disturb the loop; a listener gone or disabled by then is skipped.
    std::vector<Ref<Component>> listeners;
    for (auto& c : target->sceneObject().components())
        if (dynamic_cast<UiPointerListener*>(c.get())) listeners.emplace_back(c.get());
    for (auto& ref : listeners) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<UiPointerListener*>(c));
    }
}

UiPointerTarget* asTarget(Component* c) { return c ? dynamic_cast<UiPointerTarget*>(c) : nullptr; }

bool hasListener(const SceneObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<UiPointerListener*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace

Component* UiPointerDispatcher::topmostAt(World& world, Vec2 screen) const {
    Component* best = nullptr;
    float bestPriority = 0;
    for (const UiEntry& e : collectUiObjects(world, screenOf(world)))
        for (auto& c : e.object->components()) {
            auto* t = dynamic_cast<UiPointerTarget*>(c.get());
            if (!t || !c->isActiveAndEnabled() || !t->catchesPointer() || !t->hitsScreenPoint(screen)) continue;
            float p = t->hitPriority();
            if (!best || p >= bestPriority) {  // ties: the later (drawn above) wins
                best = c.get();
                bestPriority = p;
            }
        }
    if (best) return best;
    // Reached only when no interface target was hit. Here a tie in priority keeps the earlier
    // object, unlike above.
    for (auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroyPending() || UiRoot::of(*o) || !hasListener(*o)) continue;
        for (auto& c : o->components()) {
            auto* area = dynamic_cast<HitArea*>(c.get());
            if (!area || !c->isActiveAndEnabled() || !area->hitsScreenPoint(screen)) continue;
            if (!best || area->hitPriority() > bestPriority) {
                best = c.get();
                bestPriority = area->hitPriority();
            }
        }
    }
    return best;
}

void UiPointerDispatcher::updateHover(Component* now) {
    Component* before = hovered_.get();
    if (before == now) return;
    if (auto* t = asTarget(before)) t->hoverChanged(false);
    hovered_ = Ref<Component>(now);
    if (auto* t = asTarget(now)) t->hoverChanged(true);
}

bool UiPointerDispatcher::dispatch(World& world, const PointerEvent& e) {
    auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == e.pointerId; });
    using Phase = PointerEvent::Phase;

    if (e.phase == Phase::Down) {
        if (press != presses_.end()) presses_.erase(press);  // a lost release
        Component* target = topmostAt(world, e.screen);
        if (!target) return false;
        Ref<Component> ref(target);
        presses_.push_back({e.pointerId, ref, e.screen, e.screen, false, e.fromMouse});
        if (auto* t = asTarget(target)) t->pointerDown(e.screen);
        notify(ref, [](UiPointerListener& l) { l.onUiPress(true); });
        return true;
    }

    // Without a press only a mouse move has an effect: it updates the hover and counts as taken
    // when it lies over a target.
    if (press == presses_.end()) {
        if (e.phase != Phase::Move || !e.fromMouse) return false;
        Component* over = topmostAt(world, e.screen);
        updateHover(over);
        return over != nullptr;
    }

    Ref<Component> target = press->target;
    if (e.phase == Phase::Move) {
        float threshold = press->fromMouse ? mouseDragThreshold : touchDragThreshold;
        // Measured from where the press began, not from the last event. With the mouse threshold
        // of 5, going from (100, 100) to (103, 104) is exactly 5 and starts the drag.
        bool startsDrag = !press->dragging && (e.screen - press->start).length() >= threshold;
        if (startsDrag) press->dragging = true;
        bool dragging = press->dragging;
        // The last point stays at the press until a drag starts, so the first delta covers the
        // whole way from there, (3, 4) in that example.
        Vec2 delta = e.screen - press->last;
        if (dragging) press->last = e.screen;
        // `press` is not touched below: a listener may load a scene, which resets us.
        if (startsDrag) notify(target, [](UiPointerListener& l) { l.onUiDragStart(); });
        if (auto* t = asTarget(target.get())) t->pointerMove(e.screen, dragging);
        if (dragging) notify(target, [delta](UiPointerListener& l) { l.onUiDrag(delta); });
        return true;
    }

    // Up or Cancel ends the press.
    Press ended = *press;
    // Removed before any callback runs, with a copy kept, since a callback may clear the presses.
    presses_.erase(press);
    bool inside = false;
    if (Component* c = target.get())
        if (auto* area = dynamic_cast<HitArea*>(c)) inside = area->hitsScreenPoint(e.screen);
    // A press that became a drag does not click, even when released over its target; nor does a
    // Cancel.
    bool click = e.phase == Phase::Up && inside && !ended.dragging;
    if (auto* t = asTarget(target.get())) t->pointerUp(inside && e.phase == Phase::Up);
    if (ended.dragging) notify(target, [](UiPointerListener& l) { l.onUiDragEnd(); });
    notify(target, [](UiPointerListener& l) { l.onUiPress(false); });
    if (click) {
        if (auto* t = asTarget(target.get())) t->pointerClick();
        notify(target, [](UiPointerListener& l) { l.onUiClick(); });
    }
    return true;
}

void UiPointerDispatcher::reset() {
    presses_.clear();
    hovered_.reset();
}

}  // namespace quillo
