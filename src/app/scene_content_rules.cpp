/*
 * Three checks that read a loaded World and append a ContentFault for each problem they find, so
 * that one pass over a scene can report several at once. addSceneContentRules hands them to a
 * ContentRules set under the names it gives there. The checks keep no state between calls and
 * share only sceneFileOf, which names the scene's file in every fault.
 */
#include "app/scene_content_rules.h"

#include <set>

#include "core/content.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/physics/collider.h"

namespace quillo {

namespace {

std::string sceneFileOf(World& world) { return world.content().sceneFile(world.sceneName()).string(); }

void checkNotEmpty(World& world, std::vector<ContentFault>& faults) {
    bool any = false;
    // Roots waiting to be destroyed do not count, so a scene left with only such roots is reported
    // as empty too.
    for (auto* root : world.roots()) any = any || !root->destroyPending();
    if (!any) faults.push_back({sceneFileOf(world), "", "objects", "the scene is empty"});
}

void checkSiblingNames(World& world, std::vector<ContentFault>& faults) {
    auto check = [&](const std::vector<SceneObject*>& siblings, const std::string& parentPath) {
        std::set<std::string> seen;
        for (auto* o : siblings)
            if (!seen.insert(o->name()).second)
                faults.push_back({sceneFileOf(world), parentPath, "children",
                                  "two objects are named '" + o->name() + "': a path finds only the first"});
    };
    // Roots have no parent, hence the empty path. Three siblings called "A" give two faults, one
    // for each insert that fails.
    check(world.roots(), "");
    for (auto& o : world.objects()) check(o->transform().children(), o->path());
}

void checkColliderShapes(World& world, std::vector<ContentFault>& faults) {
    for (auto& o : world.objects())
        for (auto* collider : o->getComponents<Collider2D>())
            if (std::string error = collider->shapeFault(); !error.empty())
                faults.push_back({sceneFileOf(world), o->path(), collider->type() ? collider->type()->name : "Collider2D", error});
}

}  // namespace

void addSceneContentRules(ContentRules& rules) {
    rules.add("scene not empty", checkNotEmpty);
    rules.add("sibling names", checkSiblingNames);
    rules.add("collider shapes", checkColliderShapes);
}

}  // namespace quillo
