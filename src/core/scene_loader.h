// Builds scene objects from scene and template files through the type registry. Objects
// are staged (not yet in the world) until every field and reference has been read, so a
// faulty scene is never half loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/content.h"
#include "core/json.h"
#include "core/ref.h"

namespace quillo {

class SceneObject;
class World;
struct RefKind;

struct StagedScene {
    std::vector<std::unique_ptr<SceneObject>> objects;  // depth first, in file order
    std::vector<ContentFault> faults;
    bool ok() const { return faults.empty(); }
};

StagedScene buildScene(World& world, const std::string& sceneName);
StagedScene buildTemplate(World& world, const std::string& templateName);
// Builds from an already parsed scene document (used by tests and the authoring tool).
StagedScene buildSceneFromJson(World& world, const Json& document, const std::string& fileLabel);

// Resolves a reference ("A/B" or {"path", "type"}) among objects; `lookup` finds an
// object by path. Raises FieldError with a clear message when nothing fits.
Object* resolveRefNode(const Json& node, const RefKind& kind, World& world,
                       const std::function<SceneObject*(const std::string& path)>& lookup);

}  // namespace quillo
