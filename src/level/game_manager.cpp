/*
 * Polls the escape key each frame and requests a quit when it goes down.
 */
#include "level/game_manager.h"

#include "core/world.h"
#include "platform/input/input_system.h"

namespace quillo {

void GameManager::onFrame() {
    InputSystem* input = InputSystem::of(world());
    if (input && input->escapeWentDown()) world().requestQuit();
}

}  // namespace quillo
