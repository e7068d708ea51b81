/*
 * Checks how one SoundManager lives on across scene loads, picks its music from the scene's name
 * and obeys the stored Music and Sound switches. The fixture writes a scene for each situation,
 * and enter() moves between them as the game would, so the registered manager, its source and its
 * pending replay carry over from one scene to the next. A manager in a later scene either removes
 * itself or, with ForceMe, takes over. Tests read the outcome from the recorded audio events,
 * whose times are in game time, and from the settings store.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/sound_manager.h"
#include "audio_fixture.h"

namespace quillo::testing {
namespace {

// The order matters because tracks are chosen by index: 0 is for the intro, 1 for the menus, and
// levels draw from 2 upwards without the last. The text is pasted into the scene JSON as it
// stands.
constexpr const char* kTracks = R"(["intro", "menu", "level1", "level2", "level3"])";

// The extra text lands directly after the track array, inside the SoundManager's object, so it has
// to bring its own leading comma.
std::string manager(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "AudioSource"}, {"type": "SoundManager", "BGMusic": )" +
           kTracks + extra + "}]}";
}

class SoundManagerTest : public ::testing::Test {
protected:
    // Each manager sits on an object with its own name, so a test can tell which one survived a
    // load. No scene is loaded here; every test enters its first one itself.
    void SetUp() override {
        a.files.buildList(R"(["Intro", "mainMenu", "worldSelection", "QuilloLevels", "Level1", "Level2", "Level3"])");
        a.files.scene("Intro", R"({"objects": [)" + manager("Sound") + "]}");
        a.files.scene("mainMenu", R"({"objects": [)" + manager("Sound2") + "]}");
        a.files.scene("worldSelection", R"({"objects": [{"name": "Ground"}]})");
        a.files.scene("QuilloLevels", R"({"objects": [{"name": "Ground"}]})");
        a.files.scene("Level1", R"({"objects": [{"name": "Trigger", "components": [{"type": "TriggerSound"}]},)" +
                                    manager("Sound3") + "]}");
        // Indices 2 and 3 hold the same clip, so the random pick for a level can only give level4
        // and the test can name it.
        a.files.scene("Level2", R"({"objects": [{"name": "Forced", "components": [{"type": "AudioSource"},
            {"type": "SoundManager", "ForceMe": true, "BGMusic": ["intro", "menu", "level4", "level4", "level1"]}]}]})");
        a.files.scene("Level3", R"({"objects": [{"name": "Ground"}]})");
        a.open();
    }
    // Loads as the game does: asked for during a frame, done at its end.
    void enter(const std::string& scene) {
        ASSERT_TRUE(a.world().loadScene(scene));
        // The load is carried out at the end of the first frame, so the second is the new scene's
        // own. A failed ASSERT in this helper only leaves the helper; the calling test goes on.
        a.run(2);
        ASSERT_EQ(a.world().sceneName(), scene);
    }
    // Looked up afresh on each call, because a forced manager can replace the one found earlier.
    SoundManager* sm() { return SoundManager::instance(a.world()); }
    // Needs a registered manager: the result of sm() is dereferenced without a check.
    AudioSource& music() { return *sm()->source(); }
    SettingsStore& store() { return *a.store; }

    AudioWorld a{"sound-manager"};
};

TEST_F(SoundManagerTest, StartAppliesTheSwitchesAndWritesTheirDefaultsWhenAbsent) {
    struct Case {
        const char* label;
        std::vector<std::pair<const char*, int>> stored;
        int music, sound;  // afterwards
        bool plays;
    };
    // Defaults are written only for absent keys, so a stored 7 stays 7. It still counts as off,
    // because the music plays only at 1.
    std::vector<Case> cases{
        {"empty store", {}, 1, 1, true},
        {"music off", {{"Music", 0}}, 0, 1, false},
        {"music at an odd value is off", {{"Music", 7}, {"Sound", 0}}, 7, 0, false},
        {"sound off, music absent", {{"Sound", 0}}, 1, 0, true},
    };
    for (auto& c : cases) {
        // Each case has a world of its own, because the switches must be in the store before the
        // scene loads and the manager's start hook reads them.
        AudioWorld fresh("sound-defaults");
        fresh.files.buildList(R"(["Intro"])");
        fresh.files.scene("Intro", R"({"objects": [)" + manager("Sound") + "]}");
        fresh.open();
        for (auto& [key, value] : c.stored) fresh.store->setInt(key, value);
        ASSERT_TRUE(fresh.world().loadSceneNow("Intro"));
        fresh.run(1);
        EXPECT_EQ(fresh.store->getInt("Music", -1), c.music) << c.label;
        EXPECT_EQ(fresh.store->getInt("Sound", -1), c.sound) << c.label;
        EXPECT_EQ(fresh.playedClips(), c.plays ? std::vector<std::string>{"intro"} : std::vector<std::string>{}) << c.label;
        SoundManager* m = SoundManager::instance(fresh.world());
        ASSERT_TRUE(m);
        EXPECT_EQ(m->isFirstChoice(), !c.plays) << "every music choice clears it: " << c.label;
    }
}

TEST_F(SoundManagerTest, ALaterDuplicateRemovesItselfOnCreationAndNeverStarts) {
    enter("Intro");
    SoundManager* first = sm();
    ASSERT_TRUE(first);
    EXPECT_TRUE(a.world().find("Sound")->persistent());
    // With the keys gone, a duplicate that reached its start hook would write them again.
    store().deleteAll();
    enter("mainMenu");
    EXPECT_EQ(a.world().find("Sound2"), nullptr);
    EXPECT_EQ(sm(), first);
    EXPECT_FALSE(store().hasKey("Music"));
    EXPECT_FALSE(store().hasKey("Sound"));
    EXPECT_EQ(ControlClass::Event_onBGMLevel().size(), 1u) << "the duplicate never subscribed";
    EXPECT_EQ(a.playedClips(), (std::vector<std::string>{"intro"}));
    EXPECT_TRUE(a.events("audio-stop").empty()) << "the registered music plays on undisturbed";
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundManagerTest, ForceMeTakesOverAndPersists) {
    enter("Intro");
    enter("Level2");
    EXPECT_EQ(a.world().find("Sound"), nullptr);
    EXPECT_EQ(a.events("audio-stop", "Sound").size(), 1u) << "the old manager's music stops";
    SoundManager* forced = sm();
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->sceneObject().name(), "Forced");
    EXPECT_TRUE(forced->sceneObject().persistent());
    EXPECT_EQ(a.playedClips("Forced"), (std::vector<std::string>{"level4"})) << "it chose anew for Level2";
    // The forced manager is now the registered one, so Level1's ordinary manager removes itself
    // like any other duplicate.
    enter("Level1");
    EXPECT_EQ(sm(), forced);
    EXPECT_EQ(a.world().find("Sound3"), nullptr);
    EXPECT_NE(a.world().find("Forced"), nullptr);
}

TEST_F(SoundManagerTest, TheSceneNameChoosesTheTrackAndLevelsNeverTakeTheLast) {
    enter("Intro");
    struct Case {
        const char* scene;
        size_t tracks;
        std::set<std::string> expected;
    };
    std::vector<Case> cases{
        {"Intro", 5, {"intro"}},
        {"mainMenu", 5, {"menu"}},
        {"worldSelection", 5, {"menu"}},
        {"QuilloLevels", 5, {"menu"}},
        {"Level3", 5, {"level1", "level2"}},  // indices 2 and 3 of 5
        {"Level3", 4, {"level1"}},            // index 2 of 4
        {"Level3", 3, {"level1"}},            // with 3 clips index 2 is all there is
    };
    // Copied before the loop because the same manager lives through all the cases and each case
    // cuts its list; the next one must start from all five again.
    std::vector<AudioClipRef> all = sm()->BGMusic;
    for (auto& c : cases) {
        enter(c.scene);
        sm()->BGMusic.assign(all.begin(), all.begin() + static_cast<long>(c.tracks));
        std::set<std::string> chosen;
        // Two hundred picks make it practically certain that both tracks of the first Level3 case
        // turn up, while a single pick of a track outside the set fails the comparison.
        for (int i = 0; i < 200; ++i) {
            sm()->PlayBGMusic();
            chosen.insert(music().clip.name);
        }
        EXPECT_EQ(chosen, c.expected) << c.scene << " with " << c.tracks << " tracks";
    }
}

TEST_F(SoundManagerTest, ReplaysComeAfterTheClipsLengthInGameTimeAndStandStillWhilePaused) {
    enter("Intro");
    auto plays = [&] { return a.events("audio-play", "Sound"); };
    ASSERT_EQ(plays().size(), 1u);
    double started = plays()[0].time;
    // The intro lasts two seconds, so this stops just after its first replay and well before a
    // second.
    a.runFor(2.1);
    ASSERT_EQ(plays().size(), 2u) << "the intro ran out and starts again";
    // The replay can only happen on a frame, so it may come up to one sixtieth of a second late.
    EXPECT_NEAR(plays()[1].time - started, 2.0, 1.0 / 60 + 1e-6);

    a.world().setTimeScale(0);
    // The source runs on in real time and reaches its end, but the replay timer counts game time
    // and stays pending.
    a.run(300);  // five seconds of frames: the clip runs out, the replay waits
    EXPECT_FALSE(music().isPlaying());
    EXPECT_TRUE(sm()->isInvoking("PlayBGMusic"));
    EXPECT_EQ(plays().size(), 2u);
    a.world().setTimeScale(1);
    // About 1.9 seconds of the wait were left when time stopped, so two more are enough for the
    // third play. The recorded gap is still two seconds, since the pause adds nothing to it.
    a.runFor(2.0);
    ASSERT_EQ(plays().size(), 3u);
    EXPECT_NEAR(plays()[2].time - plays()[1].time, 2.0, 1.0 / 60 + 1e-6);

    // In a level each replay is a fresh pick after the previous track's own length.
    enter("Level3");
    // Entering Level3 does not change the music by itself, so a level track is asked for here.
    sm()->PlayBGMusic();
    // The index of the play just made; the intro's plays before it are left out of the gaps
    // measured below.
    size_t from = plays().size() - 1;
    a.runFor(8);
    auto all = plays();
    // At least three gaps are wanted, so that the wait is seen to follow each track's own length.
    ASSERT_GE(all.size(), from + 4);
    for (size_t i = from; i + 1 < all.size(); ++i) {
        double length = fixtureClips().at(all[i].detail["clip"].get<std::string>());
        EXPECT_NEAR(all[i + 1].time - all[i].time, length, 1.0 / 60 + 1e-6) << "after " << all[i].detail["clip"];
    }
}

TEST_F(SoundManagerTest, MusicRunsOnAcrossSceneLoadsUntilALevelAsksForItsOwn) {
    enter("Intro");
    a.runFor(0.5);
    enter("Level3");  // no level-music trigger here
    enter("worldSelection");
    EXPECT_EQ(a.playedClips(), (std::vector<std::string>{"intro"}));
    EXPECT_TRUE(a.events("audio-stop").empty() && a.events("audio-pause").empty());
    EXPECT_TRUE(music().isPlaying());
    enter("Level1");  // its trigger raises the level-music event: a level track at once
    std::vector<std::string> played = a.playedClips("Sound");
    ASSERT_EQ(played.size(), 2u);
    // Either track is right, because the pick between indices 2 and 3 is random.
    EXPECT_TRUE(played[1] == "level1" || played[1] == "level2") << played[1];
}

TEST_F(SoundManagerTest, MusicSwitchedOffStaysSilentUntilSwitchedOn) {
    enter("Intro");
    enter("Level1");
    sm()->DisableSound("Music");
    EXPECT_EQ(store().getInt("Music"), 0);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_FALSE(sm()->isInvoking("PlayBGMusic"));
    size_t before = a.playedClips().size();
    // Six seconds outlast the intro's two, so a replay left pending would show. Entering Level1
    // again then raises the level-music event while the music is off, which must not start a track
    // either.
    a.runFor(6);
    enter("Level1");
    enter("Level3");
    EXPECT_EQ(a.playedClips().size(), before) << "no track starts while the music is off";
    sm()->EnableSound("Music");
    EXPECT_EQ(store().getInt("Music"), 1);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(a.playedClips().size(), before + 1);
    EXPECT_TRUE(sm()->isInvoking("PlayBGMusic"));
    // On again while it plays: no fresh choice.
    sm()->EnableSound("Music");
    EXPECT_EQ(a.playedClips().size(), before + 1);
    // The sound switch leaves the music alone.
    sm()->DisableSound("Sound");
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundManagerTest, EffectsFollowTheSoundSwitchButStoppingAlwaysWorks) {
    enter("Intro");
    SceneObject& rope = a.world().createObject("Rope");
    auto& ropeSource = rope.addComponent<AudioSource>();
    // Looping keeps the rope sounding through the 0.2 seconds below, so the second request really
    // meets a source that is playing.
    ropeSource.loop = true;
    struct Case {
        int sound;
        size_t oneShots, ropePlays;
    };
    for (Case c : {Case{1, 1, 1}, Case{0, 0, 0}}) {
        // The looped source would otherwise play on into the next case and hide whether a new play
        // was refused.
        ropeSource.stop();
        size_t shotsBefore = a.events("audio-play", "Sound").size();
        size_t ropeBefore = a.events("audio-play", "Rope").size();
        store().setInt("Sound", c.sound);
        sm()->PlaySoundEffectOneShoot({"win"});
        sm()->PlaySoundEffect(&ropeSource, {"rope"});
        a.runFor(0.2);
        sm()->PlaySoundEffect(&ropeSource, {"rope"});  // already playing: not restarted
        EXPECT_EQ(a.events("audio-play", "Sound").size() - shotsBefore, c.oneShots) << "sound " << c.sound;
        EXPECT_EQ(a.events("audio-play", "Rope").size() - ropeBefore, c.ropePlays) << "sound " << c.sound;
        EXPECT_EQ(ropeSource.isPlaying(), c.sound == 1);
    }
    store().setInt("Sound", 1);
    sm()->PlaySoundEffect(&ropeSource, {"rope"});
    store().setInt("Sound", 0);
    // A different clip from the one playing is passed, to show that stopping also assigns the clip
    // it is given.
    sm()->StopSoundEffect(&ropeSource, {"level1"});
    EXPECT_FALSE(ropeSource.isPlaying()) << "stopping ignores the switch";
    EXPECT_EQ(ropeSource.clip.name, "level1") << "the clip is assigned";
    // A null source is accepted by both calls, which simply return.
    sm()->PlaySoundEffect(nullptr, {"rope"});
    sm()->StopSoundEffect(nullptr, {"rope"});
}

TEST_F(SoundManagerTest, InstanceFindsAnUnregisteredManagerAndKeepsIt) {
    EXPECT_EQ(SoundManager::instance(a.world()), nullptr) << "no manager anywhere";
    // A manager added by code after its scene has no registration until someone asks.
    SceneObject& holder = a.world().createObject("Late");
    holder.addComponent<AudioSource>();
    auto& late = holder.addComponent<SoundManager>();
    // No frame has run since the manager was added, so it is the lookup itself that registers it
    // and makes its object persistent.
    EXPECT_EQ(SoundManager::instance(a.world()), &late);
    EXPECT_TRUE(holder.persistent());
}

}  // namespace
}  // namespace quillo::testing
