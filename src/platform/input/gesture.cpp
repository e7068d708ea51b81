/*
 * Keeps the list of pointers a gesture holds and turns the input system's samples into recogniser
 * hooks. The list and the mean position are brought up to date before a hook runs, and the hook
 * then decides whether to call setState. setState stores the new state before it tells C++
 * handlers, content and the watcher, in that order.
 */
#include "platform/input/gesture.h"

#include <algorithm>

#include "core/world.h"

namespace quillo {

bool Gesture::holds(int id) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const Tracked& t) { return t.id == id; });
}

Vec2 Gesture::centroid() const {
    Vec2 sum;
    for (auto& t : pointers_) sum += t.current;
    return pointers_.empty() ? position_ : sum / static_cast<float>(pointers_.size());
}

void Gesture::pointerDown(const PointerSample& p) {
    // A repeated down for a held id is ignored, so its start point and time stay.
    if (holds(p.id)) return;
    pointers_.push_back({p.id, p.screen, p.screen, p.time});
    position_ = centroid();
    began(p);
}

void Gesture::pointerMove(const PointerSample& p) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Tracked& t) { return t.id == p.id; });
    if (it == pointers_.end() || it->current == p.screen) return;
    // This is the centroid's shift: with two pointers held, one moving 10 pixels gives 5.
    Vec2 delta = (p.screen - it->current) / static_cast<float>(pointers_.size());
    it->current = p.screen;
    position_ = centroid();
    moved(p, delta);
}

void Gesture::pointerUp(const PointerSample& p) {
    if (!holds(p.id)) return;
    // Must come before the erase, since pointerMove ignores ids that are not held.
    pointerMove(p);  // a last movement to where it went up
    std::erase_if(pointers_, [&](const Tracked& t) { return t.id == p.id; });
    position_ = pointers_.empty() ? p.screen : centroid();
    ended(p);
}

void Gesture::pointerCancel(const PointerSample& p) {
    if (!holds(p.id)) return;
    std::erase_if(pointers_, [&](const Tracked& t) { return t.id == p.id; });
    cancelled(p);
}

void Gesture::onActivityChanged(bool active) {
    if (active) return;
    pointers_.clear();
    state_ = GestureState::Possible;
}

void Gesture::setState(GestureState state) {
    // Changed repeats for every update of a continuous gesture; other states only on change.
    if (state == state_ && state != GestureState::Changed) return;
    GestureState previous = state_;
    state_ = state;
    // Any callback may destroy this gesture, so the reference is tested before members are used
    // again.
    Ref<Gesture> self(this);
    stateChanged.call(GestureStateChange{*this, previous, state});
    if (!self) return;
    onStateChanged.run(world());
    if (!self || state != GestureState::Recognized) return;
    if (auto* watcher = world().services().find<GestureWatcher>()) watcher->recognized(*this);
    if (self) onRecognized.run(world());
}

}  // namespace quillo
