/*
 * Simulates playback as a map from voice id to position. A voice stays in the map until it is
 * stopped or, if it does not loop, reaches its end, so the other methods take an unknown id for a
 * voice that is over.
 */
#include "platform/audio/headless_audio.h"

#include <cmath>

namespace quillo {

namespace {
// Sums of frame times drift by rounding; a voice this close to its end has ended.
constexpr double kEndTolerance = 1e-4;
}  // namespace

VoiceId HeadlessAudioBackend::start(const AudioClip& clip, bool loop, float /*volume*/) {
    VoiceId id = next_++;
    voices_[id] = Voice{clip.length, loop};
    if (!loop && clip.length <= kEndTolerance) voices_.erase(id);  // over as soon as it began
    return id;
}

void HeadlessAudioBackend::pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void HeadlessAudioBackend::resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

bool HeadlessAudioBackend::sounding(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused;
}

double HeadlessAudioBackend::position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1.0 : it->second.position;
}

void HeadlessAudioBackend::advance(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.position += seconds;
        // A 2 s loop at 1.9 s, advanced by 0.3 s, goes on at 0.2 s. A loop of zero length takes
        // neither branch and stays until stopped, as fmod by zero would give NaN.
        if (v.loop && v.length > 0) {
            v.position = std::fmod(v.position, v.length);
        } else if (!v.loop && v.position + kEndTolerance >= v.length) {
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
}

}  // namespace quillo
