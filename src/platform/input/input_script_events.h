// The input events of sim scripts: pointer down, move and up at world or screen
// coordinates, the escape key and a UI drag, pushed into the world's InputQueue.
#pragma once

namespace quillo {
class ScriptEvents;
void registerInputScriptEvents(ScriptEvents& events);
}  // namespace quillo
