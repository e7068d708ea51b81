// Registers the audio subsystem's behaviours: the hub, the managers and the sound controls.
#pragma once

namespace quillo {
class Registry;
void registerAudioBehaviours(Registry& registry);
}  // namespace quillo
