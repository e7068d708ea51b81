// What field readers and writers may ask of their surroundings: resolving references to
// objects (now, or once the whole scene is built), asset checks, layer names.
#pragma once

#include <functional>
#include <string>

#include "core/json_fwd.h"
#include "core/type_info.h"

namespace quillo {

class Registry;
class SceneObject;

// What a reference field accepts: a scene object, or a component of some kind.
struct RefKind {
    bool wantsObject = false;
    std::function<Object*(SceneObject&)> pickDefault;  // the object itself, or its first matching component
    std::function<bool(Object*)> accepts;
};

class ReadContext {
public:
    explicit ReadContext(const Registry& registry) : registry_(registry) {}
    virtual ~ReadContext() = default;
    const Registry& registry() const { return registry_; }

    // `assign` receives the target, or nullptr for an explicit null. Unresolvable nodes raise
    // FieldError (at once, or when the scene's references are resolved).
    virtual void resolve(const Json& node, const RefKind& kind, std::function<void(Object*)> assign) = 0;
    // Raises FieldError when the named asset of that kind does not exist.
    virtual void checkAsset(std::string_view /*kind*/, const std::string& /*name*/) {}
    // Layer index by name; raises FieldError for an unknown name.
    virtual int layerIndex(const std::string& name) = 0;

private:
    const Registry& registry_;
};

class WriteContext {
public:
    explicit WriteContext(const Registry& registry) : registry_(registry) {}
    virtual ~WriteContext() = default;
    const Registry& registry() const { return registry_; }
    // A scene object as its path; a component as {path, type}; nothing as null.
    virtual Json refNode(const Object* target);
    virtual std::string layerName(int index) { return std::to_string(index); }
    // What an infinite or NaN number is written as: null in a dump; a scene writer refuses
    // it (FieldError), since a scene that reads it back would fail.
    virtual Json notFinite();

private:
    const Registry& registry_;
};

}  // namespace quillo
