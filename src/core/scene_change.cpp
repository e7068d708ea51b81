/*
 * Turns a request for a scene, given by name or build index, into a load only when that scene can
 * be had, and otherwise tries the level menu under the same test. The index form looks up the name
 * and hands over to the name form.
 */
#include "core/scene_change.h"

#include "core/content.h"
#include "core/log.h"
#include "core/world.h"

namespace quillo {

namespace {

// Both tests must pass: a scene file that the build list does not name counts as missing too.
bool available(const World& world, const std::string& name) {
    return world.content().buildIndexOf(name) >= 0 && world.content().hasScene(name);
}

bool backToLevelMenu(World& world, const std::string& missing) {
    if (!available(world, kLevelMenuScene)) {
        world.log().error("Scene " + missing + " is not in the content, nor is the level menu \"" +
                          std::string(kLevelMenuScene) + "\"; staying in '" + world.sceneName() + "'");
        return false;
    }
    world.log().info("Scene " + missing + " is not in the content; back to the level menu \"" +
                     std::string(kLevelMenuScene) + "\"");
    return world.loadScene(std::string(kLevelMenuScene));
}

}  // namespace

// Indexes start at 0, so five scenes give 4; an empty build list gives -1.
int lastLevelBuildIndex(const World& world) { return static_cast<int>(world.content().buildList().size()) - 1; }

bool loadSceneOrLevelMenu(World& world, const std::string& sceneName) {
    if (available(world, sceneName)) return world.loadScene(sceneName);
    return backToLevelMenu(world, "'" + sceneName + "'");
}

bool loadSceneOrLevelMenu(World& world, int buildIndex) {
    if (const std::string* name = world.content().sceneAt(buildIndex)) return loadSceneOrLevelMenu(world, *name);
    return backToLevelMenu(world, "at build index " + std::to_string(buildIndex));
}

}  // namespace quillo
