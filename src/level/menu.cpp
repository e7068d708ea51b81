/*
 * Opens the linked handle at start, polls for the back key each frame, and leaves out either step
 * when its object is absent.
 */
#include "level/menu.h"

#include "core/world.h"
#include "level/handle_controller.h"
#include "platform/input/input_system.h"

namespace quillo {

void Menu::onStart() {
    if (handle) handle->Open();
}

void Menu::onFrame() {
    InputSystem* input = InputSystem::of(world());
    if (input && input->escapeWentDown()) BackAction.run(world());
}

void Menu::CloseHandle() {
    if (handle) handle->Close();
}

}  // namespace quillo
