/*
 * Each behaviour raises one hub event as its scene object starts.
 */
#include "audio/scene_music_triggers.h"

#include "audio/control_class.h"

namespace quillo {

void MainmenBGM::onStart() { ControlClass::Raise_BGMChange(); }

void TriggerSound::onStart() { ControlClass::Raise_BGMLevel(); }

}  // namespace quillo
