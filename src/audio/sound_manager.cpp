/*
 * Runs the main background music and the switch-governed effects. onCreate decides which manager
 * stays registered, and onStart fills in missing switches, starts the music and subscribes to the
 * level event. PlayBGMusic picks a track by scene and books its own next call after the clip's
 * length. It does not check the music switch, so callers do that and StopBGMusic cancels the
 * booking.
 */
#include "audio/sound_manager.h"

#include "audio/control_class.h"
#include "audio/manager_registration.h"
#include "audio/music_choice.h"
#include "audio/sound_switches.h"
#include "core/log.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace quillo {

namespace {
Ref<SoundManager>& registeredSoundManager() {
    static Ref<SoundManager> slot;
    return slot;
}
}  // namespace

SoundManager* SoundManager::instance(World& world) { return lookUpManager(registeredSoundManager(), world); }

AudioSource* SoundManager::source() const { return sceneObject().getComponent<AudioSource>(); }

void SoundManager::onCreate() {
    Ref<SoundManager>& slot = registeredSoundManager();
    SoundManager* current = registeredIn(slot, world());
    // instance() may have registered this manager before its own onCreate ran; without this test,
    // one with ForceMe would destroy its own object below.
    if (current == this) return;
    if (current && !ForceMe) {
        // Its object goes at the end of the frame; behaviours of a doomed object never start.
        world().destroy(sceneObject());
        return;
    }
    // With ForceMe the older manager's whole scene object goes, and the slot is then pointed at
    // this one.
    if (current) world().destroy(current->sceneObject());
    slot = Ref<SoundManager>(this);
    world().makePersistent(sceneObject());
    if (!source()) log().error("SoundManager on '" + sceneObject().path() + "' has no AudioSource: it stays silent");
}

void SoundManager::onStart() {
    SoundSwitches switches(world());
    // Defaults come before the read below, so music starts on a first run with nothing stored.
    switches.defaultOn(kMusicKey);
    switches.defaultOn(kSoundKey);
    if (switches.on(kMusicKey)) PlayBGMusic();
    ControlClass::Event_onBGMLevel().subscribe(ControlClass::FunNoPara(*this, &SoundManager::OnMusicLevelChange));
}

// An index past the list is ignored, so an intro or menu scene with too few clips leaves the
// source as it was.
void SoundManager::playTrack(size_t index, bool onlyIfNotPlaying) {
    AudioSource* src = source();
    if (!src || index >= BGMusic.size()) return;
    if (onlyIfNotPlaying && src->clip == BGMusic[index] && src->isPlaying()) return;
    src->clip = BGMusic[index];
    src->play();
}

// Intro and menu tracks carry on if already playing, while a level draws afresh on each call,
// replays included. With 5 clips the draw is 2 or 3; with 3 clips it is 2.
void SoundManager::PlayBGMusic() {
    isFirst = false;
    // Noted before any track is picked, so OnMusicLevelChange can tell that this frame and scene
    // already had their choice.
    choiceFrame_ = world().frameCount();
    choiceScene_ = world().sceneName();
    const std::string& scene = world().sceneName();
    if (isIntroScene(scene)) {
        playTrack(0, true);
    } else if (isMenuScene(scene)) {
        playTrack(1, true);
    } else if (auto index = pickLevelTrack(world().random(), 2, static_cast<int>(BGMusic.size()))) {
        playTrack(static_cast<size_t>(*index), false);
    } else {
        log().info("SoundManager: no level track (BGMusic holds " + std::to_string(BGMusic.size()) +
                   " clips, levels need at least 3)");
    }
    // Dropping the earlier booking keeps a single replay pending, timed from this call.
    cancelInvoke("PlayBGMusic");
    // A clip that cannot be had has no length; replaying it every frame would help no one.
    AudioSource* src = source();
    auto* audio = world().services().find<AudioSystem>();
    double length = src && audio ? audio->clipLength(src->clip) : 0;
    if (length > 0) invoke("PlayBGMusic", static_cast<float>(length));
}

// Pausing alone is not enough: the booked replay would bring the music back while the switch is
// off.
void SoundManager::StopBGMusic() {
    if (AudioSource* src = source()) src->pause();
    cancelInvoke("PlayBGMusic");
}

void SoundManager::PlaySoundEffectOneShoot(const AudioClipRef& Clip) {
    if (!SoundSwitches(world()).on(kSoundKey)) return;
    if (AudioSource* src = source()) src->playOneShot(Clip);
}

void SoundManager::PlaySoundEffect(AudioSource* _AudioSource, const AudioClipRef& _AudioClip) {
    if (!_AudioSource || !SoundSwitches(world()).on(kSoundKey)) return;
    _AudioSource->clip = _AudioClip;
    // A source already playing is not started again, so repeated calls do not restart the sound.
    if (!_AudioSource->isPlaying()) _AudioSource->play();
}

// The sound switch is not consulted, so a source can still be stopped after sounds are turned off.
void SoundManager::StopSoundEffect(AudioSource* _AudioSource, const AudioClipRef& _AudioClip) {
    if (!_AudioSource) return;
    _AudioSource->clip = _AudioClip;
    _AudioSource->stop();
}

void SoundManager::EnableSound(std::string key) {
    SoundSwitches(world()).set(key, 1);
    if (key != kMusicKey) return;
    AudioSource* src = source();
    // Music already playing on this object's source is left to run on rather than being chosen
    // again.
    if (src && src->isPlaying()) return;
    if (SoundManager* manager = instance(world())) manager->PlayBGMusic();
}

void SoundManager::DisableSound(std::string key) {
    SoundSwitches(world()).set(key, 0);
    if (key != kMusicKey) return;
    if (SoundManager* manager = instance(world())) manager->StopBGMusic();
}

void SoundManager::AudioStatusHandle(std::string key) {
    if (SoundSwitches(world()).get(key) == 1) DisableSound(std::move(key));
    else EnableSound(std::move(key));
}

// A source that is not playing stays that way, which keeps music paused by the switch from being
// revived by a new level. The frame and scene must both match for the choice to count as already
// made.
void SoundManager::OnMusicLevelChange() {
    AudioSource* src = source();
    bool chosenThisFrame = choiceFrame_ == world().frameCount() && choiceScene_ == world().sceneName();
    if (src && src->isPlaying() && !chosenThisFrame) PlayBGMusic();
}

}  // namespace quillo
