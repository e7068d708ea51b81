// Platform services a world offers its behaviours (physics, input, audio, settings store...),
// found by type. Each service is owned by whoever provides it and outlives the world's use.
#pragma once

#include <typeindex>
#include <unordered_map>

namespace quillo {

class Services {
public:
    template <class T>
    void provide(T* service) { map_[typeid(T)] = service; }
    template <class T>
    void remove() { map_.erase(typeid(T)); }
    template <class T>
    T* find() const {
        auto it = map_.find(typeid(T));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> map_;
};

}  // namespace quillo
