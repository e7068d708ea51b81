// Subscriptions of behaviours to engine events (gesture state changes, pans): each handler
// is held with a weak reference to its owner and is dropped once the owner is destroyed.
#pragma once

#include <functional>
#include <vector>

#include "core/ref.h"

namespace quillo {

template <class Event>
class HandlerList {
public:
    using Handler = std::function<void(const Event&)>;

    void subscribe(Object& owner, Handler handler) { entries_.push_back({Ref<Object>(&owner), std::move(handler)}); }
    // Removes every handler of that owner.
    void unsubscribe(const Object& owner) {
        for (auto& e : entries_)
            if (e.owner.get() == &owner) e.owner.reset();
        if (depth_ == 0) compact();
    }
    bool empty() const {
        for (auto& e : entries_)
            if (e.owner) return false;
        return true;
    }

    // Handlers subscribed during the call wait for the next one; handlers removed during it
    // are not called.
    void call(const Event& event) {
        ++depth_;
        for (size_t i = 0, n = entries_.size(); i < n; ++i) {
            if (!entries_[i].owner) continue;
            Handler fn = entries_[i].fn;  // the list may grow while it runs
            fn(event);
        }
        if (--depth_ == 0) compact();
    }

private:
    struct Entry {
        Ref<Object> owner;
        Handler fn;
    };
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    }
    std::vector<Entry> entries_;
    int depth_ = 0;
};

}  // namespace quillo
