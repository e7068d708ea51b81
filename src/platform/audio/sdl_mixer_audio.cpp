/*
 * Plays clips on SDL_mixer channels under voice ids that go stale once their channel is reused.
 * load() turns a file into a chunk, start() needs that chunk and puts it on a free channel, and
 * channelOwner_ records which voice was last given each channel. Later calls on a voice go through
 * channelOf(), so a stale id cannot touch the voice that followed it.
 */
#include "platform/audio/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace quillo {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
constexpr int kChannelBits = 16;  // a voice id is (serial << 16) | channel
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open(const std::string& driver, std::string& error) {
    // A driver asked for by name holds for this opening only.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    int failed = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (failed != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    // The vector's size stands for the number of mixer channels; start() relies on it for growth
    // and bounds.
    backend->channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), kNoVoice);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback halts before the chunks it reads are freed, and the chunks go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::load(const AudioClip& clip, std::string& error) {
    if (chunks_.count(clip.name)) return true;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.string().c_str());
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    chunks_[clip.name] = chunk;
    return true;
}

VoiceId SdlMixerAudioBackend::start(const AudioClip& clip, bool loop, float volume) {
    auto it = chunks_.find(clip.name);
    if (it == chunks_.end()) return kNoVoice;
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    // With no free channel the count doubles, from 16 to 32 and so on up to 256, and the clip is
    // tried once more. At the limit the caller gets kNoVoice.
    if (channel < 0 && channelOwner_.size() < static_cast<size_t>(kMostChannels)) {
        int more = std::min(kMostChannels, static_cast<int>(channelOwner_.size()) * 2);
        channelOwner_.resize(static_cast<size_t>(Mix_AllocateChannels(more)), kNoVoice);
        channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) return kNoVoice;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // Serial 3 on channel 5 gives 3 * 65536 + 5 = 196613; the low 16 bits lead back to channel 5,
    // and the serial tells this voice from earlier ones there.
    VoiceId id = (next_++ << kChannelBits) | static_cast<VoiceId>(channel);
    channelOwner_[static_cast<size_t>(channel)] = id;
    return id;
}

int SdlMixerAudioBackend::channelOf(VoiceId voice) const {
    if (voice == kNoVoice) return -1;
    auto channel = static_cast<size_t>(voice & ((VoiceId(1) << kChannelBits) - 1));
    return channel < channelOwner_.size() && channelOwner_[channel] == voice ? static_cast<int>(channel) : -1;
}

void SdlMixerAudioBackend::pause(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlMixerAudioBackend::resume(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlMixerAudioBackend::stop(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelOwner_[static_cast<size_t>(ch)] = kNoVoice;
    }
}

bool SdlMixerAudioBackend::held(VoiceId voice) const {
    int ch = channelOf(voice);
    // A voice that ended by itself still owns its channel here, so the mixer has to be asked.
    // Mix_Playing counts paused channels too, which is why sounding() also tests Mix_Paused.
    return ch >= 0 && Mix_Playing(ch);
}

bool SdlMixerAudioBackend::sounding(VoiceId voice) const {
    int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

}  // namespace quillo
