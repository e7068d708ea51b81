/*
 * Forwards registration to the audio source's own function.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_source.h"

namespace quillo {

void registerAudioTypes(Registry& registry) { registerAudioSourceType(registry); }

}  // namespace quillo
