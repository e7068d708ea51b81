/*
 * Follows the music manager across scene changes: how it starts, which track it picks in which
 * scene and how the stored switches silence it. The manager is created with the first scene that
 * holds one and stays alive in later scenes, so the tests enter scenes in a chosen order and look
 * at the same manager again. What it did is read from the recorded play events, the log and the
 * settings store. The level and menu events that drive it come from small components in the
 * scenes.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/music_manager.h"
#include "audio/sound_manager.h"
#include "audio_fixture.h"

namespace quillo::testing {
namespace {

// The manager and its looping source share one object. The order of the tracks matters: index 0 is
// the menu track, and level scenes draw from index 1 up to the last but one.
std::string musicManager(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "AudioSource", "loop": true}, {"type": "MusicManager", "BGMusic": ["menu", "level1", "level2", "level3"]}]})";
}

class MusicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scenes differ in what drives the music: the two menus hold a MainmenBGM, Level1 a
        // TriggerSound, QuilloLevels a second manager, and Intro and Level2 nothing.
        a.files.buildList(R"(["Intro", "mainMenu", "worldSelection", "QuilloLevels", "Level1", "Level2"])");
        a.files.scene("Intro", R"({"objects": [{"name": "Ground"}]})");
        a.files.scene("mainMenu", R"({"objects": [)" + musicManager("Music") +
                                      R"(, {"name": "Menu", "components": [{"type": "MainmenBGM"}]}]})");
        a.files.scene("worldSelection", R"({"objects": [{"name": "Menu", "components": [{"type": "MainmenBGM"}]}]})");
        a.files.scene("QuilloLevels", R"({"objects": [)" + musicManager("Music2") + "]}");
        a.files.scene("Level1", R"({"objects": [{"name": "Trigger", "components": [{"type": "TriggerSound"}]}]})");
        a.files.scene("Level2", R"({"objects": [{"name": "Ground"}]})");
        a.open();
    }
    // The change is carried out by the frames that follow, hence the run before the name is
    // checked. A failed assertion here leaves this helper, while the calling test goes on.
    void enter(const std::string& scene) {
        ASSERT_TRUE(a.world().loadScene(scene));
        a.run(2);
        ASSERT_EQ(a.world().sceneName(), scene);
    }
    MusicManager* mm() { return MusicManager::instance(a.world()); }
    // Needs a living manager, so a scene that holds one must have been entered first.
    AudioSource& music() { return *mm()->source(); }

    AudioWorld a{"music-manager"};
};

TEST_F(MusicManagerTest, CreationRegistersAppliesTheMusicSwitchAndDuplicatesGo) {
    struct Case {
        const char* label;
        int storedMusic;  // -1: absent
        int music;
        bool plays;
    };
    for (Case c : {Case{"absent", -1, 1, true}, Case{"on", 1, 1, true}, Case{"off", 0, 0, false}}) {
        AudioWorld fresh("music-switch");
        fresh.files.buildList(R"(["mainMenu", "QuilloLevels"])");
        fresh.files.scene("mainMenu", R"({"objects": [)" + musicManager("Music") + "]}");
        fresh.files.scene("QuilloLevels", R"({"objects": [)" + musicManager("Music2") + "]}");
        fresh.open();
        // Written before the scene loads, because the manager reads the switch on creation. An
        // absent key counts as on and is stored as 1.
        if (c.storedMusic >= 0) fresh.store->setInt("Music", c.storedMusic);
        ASSERT_TRUE(fresh.world().loadSceneNow("mainMenu"));
        EXPECT_EQ(fresh.store->getInt("Music", -1), c.music) << c.label;
        EXPECT_FALSE(fresh.store->hasKey("Sound")) << c.label;
        EXPECT_EQ(fresh.playedClips(), c.plays ? std::vector<std::string>{"menu"} : std::vector<std::string>{}) << c.label;
        EXPECT_EQ(fresh.w.log.count("<><>"), c.plays ? 1 : 0) << c.label;
        fresh.run(1);
        // Music was carried over from mainMenu, so Music2 is the duplicate and is removed.
        ASSERT_TRUE(fresh.world().loadScene("QuilloLevels"));
        fresh.run(2);
        EXPECT_EQ(fresh.world().find("Music2"), nullptr) << c.label;
        EXPECT_NE(fresh.world().find("Music"), nullptr) << c.label;
        EXPECT_EQ(ControlClass::Event_onBGM().size(), 1u) << "the duplicate never subscribed: " << c.label;
        EXPECT_EQ(fresh.w.log.count("<><>"), c.plays ? 1 : 0) << "the duplicate chose nothing: " << c.label;
    }
}

TEST_F(MusicManagerTest, MenusKeepTheirTrackOtherScenesPickFromOneToTheLastButOne) {
    enter("mainMenu");
    struct Case {
        const char* scene;
        size_t tracks;
        std::set<std::string> expected;
    };
    std::vector<Case> cases{
        {"worldSelection", 4, {"menu"}},
        {"Intro", 4, {"level1", "level2"}},  // indices 1 and 2 of 4
        {"Level2", 4, {"level1", "level2"}},
        {"Level2", 2, {"level1"}},  // with 2 clips index 1 is all there is
    };
    // The manager lives on through all cases, so its list is rebuilt from this full copy each
    // time; otherwise the case with 2 tracks would shorten it for good.
    std::vector<AudioClipRef> all = mm()->BGMusic;
    for (auto& c : cases) {
        enter(c.scene);
        mm()->BGMusic.assign(all.begin(), all.begin() + static_cast<long>(c.tracks));
        std::set<std::string> chosen;
        // Each round draws anew and the set collects the results. With two candidates, 200 draws
        // make it practically certain that both turn up, and a wrong index would show as an extra
        // name.
        for (int i = 0; i < 200; ++i) {
            mm()->EnableSound("Music");  // plays through Play()
            chosen.insert(music().clip.name);
        }
        EXPECT_EQ(chosen, c.expected) << c.scene << " with " << c.tracks << " tracks";
    }
}

TEST_F(MusicManagerTest, TheMenuTrackRunsOnThroughMenusAndLevelsChooseAgain) {
    enter("mainMenu");
    // One second into a 3 s track, so it is still running through the next two scenes and a second
    // start would be a real restart.
    a.runFor(1);
    enter("worldSelection");  // MainmenBGM: already the menu track, left alone
    enter("QuilloLevels");
    EXPECT_EQ(a.playedClips(), (std::vector<std::string>{"menu"}));
    EXPECT_TRUE(music().isPlaying());
    enter("Level1");  // TriggerSound: a level track
    // One start for the menu track and one for the level track.
    EXPECT_EQ(a.playedClips().size(), 2u);
    EXPECT_NE(music().clip.name, "menu");
    EXPECT_GE(a.w.log.count(">>>>>"), 1);
    enter("worldSelection");  // MainmenBGM brings the menu track back at once
    EXPECT_EQ(a.playedClips().back(), "menu");
    // The replay follows each clip's length in game time.
    EXPECT_TRUE(mm()->isInvoking("Play"));
}

TEST_F(MusicManagerTest, SwitchesPlaySoundAndStop) {
    enter("mainMenu");
    // PlaySound with no "Sound" key: silent this once, and the key is now on.
    mm()->PlaySound({"click"});
    EXPECT_EQ(a.store->getInt("Sound", -1), 1);
    EXPECT_TRUE(a.events("audio-play", "Music").size() == 1u) << "only the menu track so far";
    // The first call stored 1, so this one is heard.
    mm()->PlaySound({"click"});
    EXPECT_EQ(a.playedClips("Music").back(), "click");
    a.store->setInt("Sound", 0);
    mm()->PlaySound({"win"});
    EXPECT_EQ(a.playedClips("Music").back(), "click");

    // Flips the stored switch. Going from 1 to 0 also stops the track and cancels the pending
    // replay, which would otherwise bring the music back.
    mm()->HandleSoundStatus("Music");
    EXPECT_EQ(a.store->getInt("Music"), 0);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_FALSE(mm()->isInvoking("Play"));
    enter("Level1");  // the level event finds the music off
    EXPECT_FALSE(music().isPlaying());
    // The second flip stores 1 and starts a track at once, without waiting for an event.
    mm()->HandleSoundStatus("Music");
    EXPECT_EQ(a.store->getInt("Music"), 1);
    EXPECT_TRUE(music().isPlaying());
    mm()->Stop();
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(a.w.log.count("PPP"), 1);
}

// Both managers subscribed to the level event: one raise, both choose, in subscription order.
TEST_F(MusicManagerTest, BothManagersAnswerTheLevelEvent) {
    // Replaces the scene from SetUp. This works after the world was opened because Intro has not
    // been loaded yet.
    a.files.scene("Intro", R"({"objects": [{"name": "Sound", "components": [{"type": "AudioSource"},
        {"type": "SoundManager", "BGMusic": ["intro", "menu", "level1", "level2", "level3"]}]}]})");
    // Entering Intro first makes the sound manager subscribe before the music manager, which
    // appears with mainMenu. That order decides the expected list.
    enter("Intro");
    enter("mainMenu");
    enter("Level1");
    std::vector<std::string> sources;
    for (auto& e : a.events("audio-play")) sources.push_back(e.detail["source"]);
    // The first two entries are the opening tracks of the managers, the last two their answers to
    // the single raise in Level1.
    EXPECT_EQ(sources, (std::vector<std::string>{"Sound", "Music", "Sound", "Music"}));
    EXPECT_NE(SoundManager::instance(a.world())->source()->clip.name, "intro");
}

}  // namespace
}  // namespace quillo::testing
