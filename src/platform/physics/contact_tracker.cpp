/*
 * Turns Box2D's per-fixture contact callbacks into one enter and one leave per collider pair.
 * BeginContact and EndContact only count fixtures and queue events, because the Box2D world is
 * locked while it steps and handlers may destroy objects; deliver() later works through the queue
 * in order and notifies both sides.
 */
#include "platform/physics/contact_tracker.h"

#include <functional>

#include "core/behaviour.h"
#include "core/scene_object.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider.h"

namespace quillo {

namespace {

// Tells every created behaviour on `self`'s object that `other` entered or left. Behaviours
// switched off hear it too, so lists they keep of what is inside stay true.
void notify(Collider2D& self, const Ref<Collider2D>& other, bool enter, bool trigger) {
    SceneObject& object = self.sceneObject();
    // The listeners are gathered as Refs before any is called, since a handler may change the
    // component list or destroy a later listener; each one is looked up again just before its
    // call.
    std::vector<Ref<Behaviour>> listeners;
    for (auto& c : object.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->created()) listeners.emplace_back(b);
    for (auto& ref : listeners) {
        Behaviour* b = ref.get();
        Collider2D* o = other.get();
        if (!b || !o) continue;
        if (trigger) enter ? b->onTriggerEnter(*o) : b->onTriggerExit(*o);
        else enter ? b->onContactEnter(*o) : b->onContactExit(*o);
    }
}

bool doomed(const Collider2D& c) { return c.sceneObject().destroyPending(); }

}  // namespace

// Orders the two colliders by address so that a pair has one key whichever fixture comes first.
// std::less gives a total order even for unrelated pointers, which a plain `<` doesn't promise.
std::pair<Collider2D*, Collider2D*> ContactTracker::key(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (std::less<Collider2D*>()(b, a)) std::swap(a, b);
    return {a, b};
}

void ContactTracker::BeginContact(b2Contact* contact) {
    auto k = key(contact);
    if (!k.first || !k.second) return;
    Pair& p = pairs_[k];
    // Only the step from 0 to 1 queues an enter. If two fixtures of one collider touch the same
    // ground, the count reaches 2, and the leave waits until both have ended.
    if (p.fixtures++ > 0) return;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    pending_.push_back({Ref<Collider2D>(k.first), Ref<Collider2D>(k.second), true, p.trigger});
}

void ContactTracker::EndContact(b2Contact* contact) {
    auto k = key(contact);
    auto it = pairs_.find(k);
    // A pair dropped by forget() may still have contacts ending; they find no entry here and pass
    // silently.
    if (it == pairs_.end()) return;
    if (--it->second.fixtures > 0) return;
    pending_.push_back({Ref<Collider2D>(k.first), Ref<Collider2D>(k.second), false, it->second.trigger});
    pairs_.erase(it);
}

void ContactTracker::forget(const Collider2D& collider) {
    std::erase_if(pairs_, [&](const auto& entry) {
        return entry.first.first == &collider || entry.first.second == &collider;
    });
}

void ContactTracker::deliver() {
    if (delivering_) return;  // a handler's own changes are picked up by the running pass
    delivering_ = true;
    // The size is read afresh each round so that events queued by handlers run in this same pass.
    // The entry is copied because such an addition may move the vector's storage.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending e = pending_[i];  // handlers may add entries
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b || doomed(*a) || doomed(*b)) continue;
        notify(*a, e.b, e.enter, e.trigger);
        // The first side's handlers may have destroyed either collider, so both are checked again
        // before the second side hears of it.
        a = e.a.get();
        if (!a || !e.b || doomed(*a) || doomed(*e.b)) continue;
        notify(*e.b, e.a, e.enter, e.trigger);
    }
    pending_.clear();
    delivering_ = false;
}

}  // namespace quillo
