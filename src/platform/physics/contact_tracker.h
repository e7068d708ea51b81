// Collects Box2D's begin and end of contact per fixture pair, counts them per collider pair
// (a collider may have several fixtures), and delivers one enter and one leave per collider
// pair to the behaviours of both objects once the world step is over.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "core/ref.h"

namespace quillo {

class Collider2D;

class ContactTracker final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // A collider goes away: its pairs end without a leave notification.
    void forget(const Collider2D& collider);
    // Calls onTriggerEnter/Exit or onContactEnter/Exit; handlers may destroy objects or
    // switch colliders, and the leaves that causes are delivered in the same pass.
    void deliver();
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        int fixtures = 0;
        bool trigger = false;
    };
    struct Pending {
        Ref<Collider2D> a, b;
        bool enter = true;
        bool trigger = false;
    };
    static std::pair<Collider2D*, Collider2D*> key(b2Contact* contact);

    std::map<std::pair<Collider2D*, Collider2D*>, Pair> pairs_;
    std::vector<Pending> pending_;
    bool delivering_ = false;
};

}  // namespace quillo
