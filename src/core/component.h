// Base of everything attached to a scene object: engine components (bodies, renderers,
// widgets) and the game's behaviours alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json_fwd.h"
#include "core/ref.h"

namespace quillo {

// A value a component cannot work with: the field (as the scene file names it) and why.
struct FieldFault {
    std::string field;
    std::string message;
};

class SceneObject;
class Transform;
class World;
struct TypeInfo;

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo* type() const { return type_; }
    uint64_t listSequence() const { return sequence_; }

    // Switchable components (behaviours, colliders, renderers, input sources).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active through all its parents.
    bool isActiveAndEnabled() const;

    // Engine-side lifecycle, called by the world: after the object joins the world,
    // whenever effective activity flips, and just before destruction.
    virtual void onAttached() {}
    virtual void onActivityChanged(bool /*active*/) {}
    virtual void onDetached() {}
    // Adds engine state worth seeing in the simulation dump (a body's velocity, say).
    virtual void addToDump(Json& /*objectEntry*/) const {}
    // Called once its scene is read, every field and reference set, before anything runs:
    // values the component could not work with (a body of no mass...) become content faults,
    // so the scene is refused instead of failing when they are used.
    virtual void checkContent(std::vector<FieldFault>& /*faults*/) const {}

private:
    friend class SceneObject;
    friend class World;
    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t sequence_ = 0;  // order of adding, world-wide; keeps per-kind lists in object order
    bool enabled_ = true;
    bool attached_ = false;
    bool lastActive_ = false;
};

}  // namespace quillo
