/*
 * Opens the SDL mixer backend on the first call that needs one and keeps it; if opening fails, a
 * headless backend is kept instead, so the device is not tried again.
 */
#include "platform/audio/device_on_first_sound.h"

#include "core/log.h"
#include "platform/audio/headless_audio.h"
#include "platform/audio/sdl_mixer_audio.h"

namespace quillo {

AudioBackend& DeviceOnFirstSound::device() const {
    if (!inner_) {
        std::string error;
        inner_ = SdlMixerAudioBackend::open(driver_, error);
        if (!inner_) {
            log_.error("Audio: no sound device (" + error + "); the game runs silent");
            inner_ = std::make_unique<HeadlessAudioBackend>();
        }
    }
    return *inner_;
}

}  // namespace quillo
