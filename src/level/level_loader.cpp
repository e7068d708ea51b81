#include "level/level_loader.h"

#include "core/scene_change.h"
#include "core/world.h"

namespace quillo {

namespace {
// Frame times add up in single precision; a hair above zero still counts as run out, so
// 30 frames of 1/60 s load at 0.5 s and not one frame late.
constexpr float kRunOutTolerance = 1e-5f;
}  // namespace

void LevelLoader::onFrame() {
    if (!loadLevel) return;
    delay -= world().deltaTime();
    if (delay > kRunOutTolerance) return;
    loadLevel = false;
    loadSceneOrLevelMenu(world(), SceneName);
}

}  // namespace quillo
