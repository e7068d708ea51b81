// Walks the interface: every active object under every outermost active UI root, depth
// first in child order, with what its panels make of it. Drawing and hit-testing share it.
#pragma once

#include <vector>

#include "platform/ui/ui_panel.h"

namespace quillo {

class UiRoot;
class World;

struct UiEntry {
    SceneObject* object = nullptr;
    UiRoot* root = nullptr;
    PanelContext panel;
    int order = 0;  // later entries lie above earlier ones of the same depth
    UiFrame frame;  // the object's local space seen from its root
};

std::vector<UiEntry> collectUiObjects(World& world, const Screen& screen);
// The same into a list kept by the caller, so a frame reuses its storage.
void collectUiObjects(World& world, const Screen& screen, std::vector<UiEntry>& out);

}  // namespace quillo
