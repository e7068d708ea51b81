// An entity of the loaded scene: name, layer, active flag, transform and ordered components.
// Owned by the world; survives scene loads only once made persistent.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "core/component.h"
#include "core/registry.h"
#include "core/transform.h"
#include "core/type_info.h"

namespace quillo {

class World;

class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    bool persistent() const { return persistent_; }
    uint64_t listOrder() const { return order_; }
    bool destroyPending() const { return destroyPending_; }

    // Slash-separated names from the root, e.g. "UI/Shutter".
    std::string path() const;
    // A descendant by relative path ("" or "." is this object).
    SceneObject* findChild(std::string_view relativePath) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        const TypeInfo* want = wantedKind<T>();
        for (auto& c : components_)
            if (auto* t = componentAs<T>(*c, want)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        forEachComponent<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    // getComponents without the vector, for code that runs every frame.
    template <class T, class Fn>
    void forEachComponent(Fn&& fn) const {
        const TypeInfo* want = wantedKind<T>();
        for (size_t i = 0; i < components_.size(); ++i)
            if (auto* t = componentAs<T>(*components_[i], want)) fn(*t);
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Adds a component made elsewhere (the registry's factory or `new T`); attaches it at once
    // when the object is already live in the world.
    Component& addComponent(std::unique_ptr<Component> component, const TypeInfo* type);
    template <class T>
    T& addComponent();

    // Registered kinds answer by their type's chain of bases; other classes (interfaces,
    // test doubles) by a cast.
    template <class T>
    static T* componentAs(Component& c, const TypeInfo* want) {
        if constexpr (std::is_base_of_v<Component, T>)
            if (want && c.type()) return c.type()->isA(*want) ? static_cast<T*>(&c) : nullptr;
        return dynamic_cast<T*>(&c);
    }

private:
    friend class World;
    friend class Component;
    template <class T>
    const TypeInfo* wantedKind() const;

    World& world_;
    const Registry& registry_;  // the world's, kept here so this header need not know World
    std::string name_;
    int layer_ = 0;
    bool active_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool live_ = false;  // part of the world (not a scene still being built)
    uint64_t order_ = 0;  // place in the world's object list, for the per-kind lists
    mutable bool activeInHierarchy_ = true;
    mutable uint64_t activeForStructure_ = ~0ull, activeForActivity_ = ~0ull;  // when it was found
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
const TypeInfo* SceneObject::wantedKind() const {
    if constexpr (std::is_base_of_v<Component, T>) return registry_.typeOf<T>();
    return nullptr;
}

template <class T>
T& SceneObject::addComponent() {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    addComponent(std::move(owned), registry_.typeOf<T>());
    return ref;
}

}  // namespace quillo
