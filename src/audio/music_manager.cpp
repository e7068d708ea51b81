/*
 * Chooses and replays music by scene for the one registered manager. onCreate settles which
 * manager survives and starts the music if the switch allows; onStart then subscribes the survivor
 * to the hub. Play does not look at the music switch itself, so its callers check or set it first,
 * and turning music off must also cancel the pending replay.
 */
#include "audio/music_manager.h"

#include "audio/control_class.h"
#include "audio/manager_registration.h"
#include "audio/music_choice.h"
#include "audio/sound_switches.h"
#include "core/log.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace quillo {

namespace {
// The slot lasts for the whole run but holds only a weak reference, so registeredIn has to vet it
// before each use.
Ref<MusicManager>& registeredMusicManager() {
    static Ref<MusicManager> slot;
    return slot;
}
}  // namespace

MusicManager* MusicManager::instance(World& world) { return lookUpManager(registeredMusicManager(), world); }

AudioSource* MusicManager::source() const { return sceneObject().getComponent<AudioSource>(); }

// The first manager in a world registers itself and is kept across scene loads; a later one dooms
// its own object and returns before touching the switches or the music.
void MusicManager::onCreate() {
    Ref<MusicManager>& slot = registeredMusicManager();
    MusicManager* current = registeredIn(slot, world());
    if (!current) {
        slot = Ref<MusicManager>(this);
        world().makePersistent(sceneObject());
        if (!source())
            log().error("MusicManager on '" + sceneObject().path() + "' has no AudioSource: it stays silent");
    } else if (current != this) {
        world().destroy(sceneObject());  // a doomed object's behaviours never start
        return;
    }
    SoundSwitches switches(world());
    // A switch never stored is told apart from one stored as off: the first is turned on here, the
    // second keeps the music silent.
    if (!switches.has(kMusicKey)) {
        switches.set(kMusicKey, 1);
        Play();
    } else if (switches.on(kMusicKey)) {
        Play();
    }
}

void MusicManager::onStart() {
    ControlClass::Event_onBGM().subscribe(ControlClass::FunNoPara(*this, &MusicManager::OnMusicChange));
    ControlClass::Event_onBGMLevel().subscribe(ControlClass::FunNoPara(*this, &MusicManager::OnMusicLevelChange));
}

// Menus get clip 0, started only if it is not already the source's clip. Other scenes draw from
// index 1 up: with 4 clips that is 1 or 2, and with 2 clips it is 1.
void MusicManager::Play() {
    log().info("<><>");
    AudioSource* src = source();
    const std::string& scene = world().sceneName();
    if (isMenuScene(scene)) {
        if (src && !BGMusic.empty() && !(src->clip == BGMusic[0])) {
            src->clip = BGMusic[0];
            src->play();
        }
    } else if (auto index = pickLevelTrack(world().random(), 1, static_cast<int>(BGMusic.size()))) {
        if (src) {
            src->clip = BGMusic[static_cast<size_t>(*index)];
            src->play();
        }
    } else {
        log().info("MusicManager: no level track (BGMusic holds " + std::to_string(BGMusic.size()) +
                   " clips, levels need at least 2)");
    }
    // Clearing the earlier timer keeps one replay pending however often Play is called. Without a
    // source, an audio system or a positive clip length, no new timer is set.
    cancelInvoke("Play");
    auto* audio = world().services().find<AudioSystem>();
    double length = src && audio ? audio->clipLength(src->clip) : 0;
    if (length > 0) invoke("Play", static_cast<float>(length));
}

void MusicManager::OnMusicChange() {
    log().info(">>>>>");
    AudioSource* src = source();
    if (!src || BGMusic.empty() || !SoundSwitches(world()).on(kMusicKey) || src->clip == BGMusic[0]) return;
    src->clip = BGMusic[0];
    src->play();
}

// A new level draws a track even while another is playing, but only with the music switch on.
void MusicManager::OnMusicLevelChange() {
    log().info(">>>>>");
    if (SoundSwitches(world()).on(kMusicKey)) Play();
}

void MusicManager::Stop() {
    log().info("PPP");
    if (AudioSource* src = source()) src->stop();
}

void MusicManager::Pause() {
    if (AudioSource* src = source()) src->pause();
}

void MusicManager::PlaySound(const AudioClipRef& Clip) {
    SoundSwitches switches(world());
    if (!switches.has(kSoundKey)) {
        EnableSound(kSoundKey);
        return;
    }
    if (!switches.on(kSoundKey)) return;
    if (AudioSource* src = source()) src->playOneShot(Clip);
}

void MusicManager::HandleSoundStatus(std::string key) {
    if (SoundSwitches(world()).get(key) == 1) DisableSound(std::move(key));
    else EnableSound(std::move(key));
}

// The switch is stored for whatever key is given, but only the music key touches playback, and it
// does so on the registered manager, which need not be this object.
void MusicManager::EnableSound(std::string key) {
    SoundSwitches(world()).set(key, 1);
    if (key != kMusicKey) return;
    if (MusicManager* manager = instance(world())) manager->Play();
}

void MusicManager::DisableSound(std::string key) {
    SoundSwitches(world()).set(key, 0);
    if (key != kMusicKey) return;
    if (MusicManager* manager = instance(world())) {
        manager->Pause();
        // A replay left pending would start the music again with the switch off, because Play does
        // not check it.
        manager->cancelInvoke("Play");
    }
}

}  // namespace quillo
