// Components whose settings changed since the physics world last looked, each listed once,
// so that a step visits only those instead of every component.
#pragma once

#include <algorithm>
#include <vector>

namespace quillo {

// T keeps a `bool pending_` that only the set touches (T befriends PendingSet).
template <class T>
class PendingSet {
public:
    void add(T& item) {
        if (item.pending_) return;
        item.pending_ = true;
        items_.push_back(&item);
    }
    void remove(T& item) {
        std::replace(visiting_.begin(), visiting_.end(), &item, static_cast<T*>(nullptr));
        if (!item.pending_) return;
        item.pending_ = false;
        std::erase(items_, &item);
    }
    // Hands the listed items to `visit` and empties the list first, so items may be added
    // again while visited; `visit` returns false to keep an item for next time.
    template <class Visit>
    void drain(Visit visit) {
        if (items_.empty()) return;
        visiting_.swap(items_);
        for (T* item : visiting_) item->pending_ = false;
        for (T* item : visiting_)
            if (item && !visit(*item)) add(*item);
        visiting_.clear();
    }
    bool empty() const { return items_.empty(); }

private:
    std::vector<T*> items_;
    std::vector<T*> visiting_;
};

}  // namespace quillo
