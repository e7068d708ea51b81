// Registers the audio platform's kinds (the audio source) with the type registry.
#pragma once

namespace quillo {
class Registry;
void registerAudioTypes(Registry& registry);
}  // namespace quillo
