/*
 * Drives the sound effects raised by number, the two option sliders and the sound button through
 * scenes written as JSON strings, then reads back what played, what was logged and what was
 * stored. Every world is given its files, opened, loaded and run for one frame, so the start hooks
 * have run before anything is checked. A slider's change list calls SoundScroll, which writes the
 * Music or Sound key, and the scene's SoundManager plays or falls silent with it. The play record
 * grows for the whole test, so checks compare counts taken before and after a step.
 */
#include <gtest/gtest.h>

#include "audio/music_manager.h"
#include "audio/sfx_manager.h"
#include "audio/sound_controls.h"
#include "audio/sound_manager.h"
#include "audio_fixture.h"
#include "core/callback_list.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_types.h"

namespace quillo::testing {
namespace {


TEST(SfxManagerTest, PlaysNumberedEffectsWithinItsBoundsAndStopsOnTheHub) {
    AudioWorld a("sfx");
    a.files.buildList(R"(["Level1", "Level2"])");
    a.files.scene("Level1", R"({"objects": [{"name": "Sfx", "components": [{"type": "AudioSource"},
        {"type": "SfxManager", "BGMusic": ["sfx0", "sfx1", "sfx2"]}]}]})");
    a.files.scene("Level2", R"({"objects": [{"name": "Ground"}]})");
    a.open();
    // With Sound at 0 the first two cases below still play, so effects raised by number do not
    // obey the switch that silences button clicks.
    a.store->setInt("Sound", 0);  // not consulted
    ASSERT_TRUE(a.world().loadSceneNow("Level1"));
    a.run(1);
    struct Case {
        int index;
        const char* played;  // nullptr: nothing
    };
    // Three clips are listed but only 0 and 1 play: the last index, 2, is refused just like 3,
    // which is past the end, and -1.
    for (Case c : {Case{0, "sfx0"}, Case{1, "sfx1"}, Case{2, nullptr}, Case{3, nullptr}, Case{-1, nullptr}}) {
        size_t before = a.playedClips().size();
        int logged = a.logged("SFX played index :");
        ControlClass::Raise_PlaySFX(c.index);
        if (c.played) {
            ASSERT_EQ(a.playedClips().size(), before + 1) << c.index;
            EXPECT_EQ(a.playedClips().back(), c.played);
            EXPECT_TRUE(a.w.log.contains("SFX played index :" + std::to_string(c.index)));
        } else {
            EXPECT_EQ(a.playedClips().size(), before) << c.index;
            EXPECT_EQ(a.logged("SFX played index :"), logged) << c.index;
        }
    }
    // This reference is good only until Level2 is loaded below, because the object goes with its
    // scene.
    AudioSource& src = *a.at<AudioSource>("Sfx");
    EXPECT_TRUE(src.isPlaying());
    ControlClass::Raise_SFXStop();
    EXPECT_FALSE(src.isPlaying());
    // It ends with its scene; the hub goes on without it.
    ASSERT_TRUE(a.world().loadSceneNow("Level2"));
    ControlClass::Raise_PlaySFX(0);
    ControlClass::Raise_SFXStop();
    // The two plays are those of cases 0 and 1; raising index 0 after the load adds none.
    EXPECT_EQ(a.playedClips().size(), 2u);
}

class SoundControlsTest : public ::testing::Test {
protected:
    // Both bars are authored at 0.5, which is neither on nor off, and the store starts without the
    // keys. A bar that reads 1 after the single frame therefore got it from SoundScroll's start
    // hook, not from the scene.
    void SetUp() override {
        a.files.buildList(R"(["Level1"])");
        a.files.scene("Level1", R"({"objects": [
            {"name": "Sound", "components": [{"type": "AudioSource"},
                {"type": "SoundManager", "BGMusic": ["intro", "menu", "level1", "level2", "level3"]}]},
            {"name": "Music", "components": [{"type": "AudioSource"}, {"type": "MusicManager", "BGMusic": ["menu", "level4"]}]},
            {"name": "UI", "components": [{"type": "UiRoot", "virtualHeight": 1280}], "children": [
            {"name": "MusicSlider", "components": [
                {"type": "UiScrollBar", "size": [150, 60], "value": 0.5, "thumb": "UI/MusicSlider/Knob",
                 "onChange": [{"target": {"path": "UI/MusicSlider", "type": "SoundScroll"}, "operation": "HandleSoundScroll"}]},
                {"type": "SoundScroll", "key": "Music"}], "children": [{"name": "Knob"}]},
            {"name": "SoundSlider", "components": [
                {"type": "UiScrollBar", "size": [150, 60], "value": 0.5, "thumb": "UI/SoundSlider/Knob",
                 "onChange": [{"target": {"path": "UI/SoundSlider", "type": "SoundScroll"}, "operation": "HandleSoundScroll"}]},
                {"type": "SoundScroll", "key": "Sound"}], "children": [{"name": "Knob"}]}]},
            {"name": "SoundButton", "components": [{"type": "SoundButton", "key": "Sound"}]},
            {"name": "Click", "components": [{"type": "ButtonClickSound", "_ButtonSound": "click"}]}]})");
        a.open();
        ASSERT_TRUE(a.world().loadSceneNow("Level1"));
        a.run(1);
    }
    UiScrollBar& slider(const char* name) { return *a.at<UiScrollBar>(std::string("UI/") + name); }
    // Measured from the bar's middle: a bar 150 wide puts the knob at -75 for value 0 and at 75
    // for value 1.
    float knobX(const char* name) { return a.world().find(std::string("UI/") + name + "/Knob")->transform().localPosition().x; }
    AudioSource& soundManagerMusic() { return *a.at<AudioSource>("Sound"); }
    // The scene holds UiRoot and UiScrollBar components, so this world also registers the UI
    // types; the other worlds in these tests load none and do without.
    AudioWorld a{"sound-controls", registerUiTypes};
};

TEST_F(SoundControlsTest, SlidersShowTheStoredSwitchesAndSwitchThem) {
    EXPECT_EQ(slider("MusicSlider").Value(), 1.0f);
    EXPECT_EQ(slider("SoundSlider").Value(), 1.0f);
    EXPECT_FLOAT_EQ(knobX("MusicSlider"), 75.0f) << "the knob shows on";
    // The fallback of -1 tells a default that was really written from a key that is absent.
    EXPECT_EQ(a.store->getInt("Music", -1), 1);
    ASSERT_TRUE(soundManagerMusic().isPlaying());

    slider("MusicSlider").setValue(0);
    EXPECT_EQ(a.store->getInt("Music"), 0);
    EXPECT_FALSE(soundManagerMusic().isPlaying());
    // Here "Sound" is the name of the object that holds the SoundManager, not the settings key of
    // the same name.
    size_t before = a.playedClips("Sound").size();
    slider("MusicSlider").setValue(0.5f);  // between the steps: nothing
    EXPECT_EQ(a.store->getInt("Music"), 0);
    slider("MusicSlider").setValue(1);
    EXPECT_EQ(a.store->getInt("Music"), 1);
    EXPECT_TRUE(soundManagerMusic().isPlaying());
    EXPECT_EQ(a.playedClips("Sound").size(), before + 1) << "a fresh choice for the scene";

    // Sound off: clicks fall silent, the music plays on.
    slider("SoundSlider").setValue(0);
    EXPECT_EQ(a.store->getInt("Sound"), 0);
    // Clicks play through the SoundManager's own source, so they are counted on the same object as
    // the music.
    size_t clicks = a.events("audio-play", "Sound").size();
    invokeOperation(a.world(), *a.at<ButtonClickSound>("Click"), "btn_Click", Json::array());
    EXPECT_EQ(a.events("audio-play", "Sound").size(), clicks);
    EXPECT_TRUE(soundManagerMusic().isPlaying());
    slider("SoundSlider").setValue(1);
    invokeOperation(a.world(), *a.at<ButtonClickSound>("Click"), "btn_Click", Json::array());
    EXPECT_EQ(a.playedClips("Sound").back(), "click");
    // One line per call: the click that stayed silent is logged too.
    EXPECT_EQ(a.w.log.count("bttttttttttttttttttttttttn "), 2);
}

TEST_F(SoundControlsTest, SlidersFollowAStoredSwitchAndTheButtonFlipsIt) {
    struct Case {
        int stored;
        float shown, knob;
    };
    // Shown through the bar's setter: the knob moves, the value is held to 0..1, and the
    // change list applies the switch again.
    for (Case c : {Case{0, 0.0f, -75.0f}, Case{1, 1.0f, 75.0f}, Case{7, 1.0f, 75.0f}, Case{0, 0.0f, -75.0f}}) {
        // The value must be stored before the start hook is called again by hand, since that hook
        // is what reads it. A stored 7 is held to 1 by the bar, so the knob stops at 75.
        a.store->setInt("Music", c.stored);
        a.at<SoundScroll>("UI/MusicSlider")->onStart();
        EXPECT_EQ(slider("MusicSlider").Value(), c.shown) << c.stored;
        EXPECT_FLOAT_EQ(knobX("MusicSlider"), c.knob) << c.stored;
        EXPECT_EQ(soundManagerMusic().isPlaying(), c.shown == 1.0f) << c.stored;
    }
    std::vector<int> values;
    for (int i = 0; i < 2; ++i) {
        // SetUp's frame left Sound at its default of 1, so the first click stores 0 and the second
        // brings back 1.
        invokeOperation(a.world(), *a.at<SoundButton>("SoundButton"), "OnClick", Json::array());
        values.push_back(a.store->getInt("Sound"));
    }
    EXPECT_EQ(values, (std::vector<int>{0, 1}));
}

TEST(SoundScrollTest, WithoutAScrollBarItStillWritesTheDefaultAndSaysSo) {
    AudioWorld a("scroll-missing");
    a.files.buildList(R"(["Level1"])");
    a.files.scene("Level1", R"({"objects": [{"name": "Slider", "components": [{"type": "SoundScroll", "key": "Music"}]}]})");
    a.open();
    ASSERT_TRUE(a.world().loadSceneNow("Level1"));
    a.run(1);
    // The default is written even though there is no bar to show it on.
    EXPECT_EQ(a.store->getInt("Music", -1), 1);
    EXPECT_EQ(a.logged("SoundScroll on 'Slider': no scroll bar"), 1);
    a.at<SoundScroll>("Slider")->HandleSoundScroll();  // nothing to read: nothing happens
    EXPECT_EQ(a.store->getInt("Music", -1), 1);
}

}  // namespace
}  // namespace quillo::testing
