/*
 * Plays hint runs from start to end in a real headless session: a level is brought to Running, the
 * hint button and the confirmation panel are clicked, and the scene reloads into the scripted
 * solution. The count of hints lives in the settings store under "HINTS" and outlasts scene
 * reloads, so the tests compare the panel's label with the stored number. Order matters: the panel
 * needs one frame before its count can be read, and a confirmed hint needs two before the new mode
 * can be checked.
 */
#include <gtest/gtest.h>

#include "hints/hint_message_controller.h"
#include "hints/hint_mode_controller.h"
#include "level/scene_buttons.h"
#include "level_session.h"
#include "platform/input/input_source.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quillo::testing {
namespace {

class HintRunTest : public LevelSession {
protected:
    // From a running level: the hint button, then the confirmation panel's own button.
    void askForHint() {
        find<UiButton>("UI/Normal/Hint")->click();
        // A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(shown("UI/HintConfirmation"));
        frames(1);  // the panel starts and reads the count
    }
    std::string countShown() { return find<UiLabel>("UI/HintConfirmation/Count")->text; }
    UiButton& confirm() { return *find<UiButton>("UI/HintConfirmation/Show"); }
};

TEST_F(HintRunTest, AHintRunFromTheButtonToTheScriptedSolutionAndBackToNormalPlay) {
    play();
    // Taken after play(), so the start of this run is already counted in it; the hint run must
    // leave exactly this string.
    std::string recordBefore = stored("Level_1");
    // With no stored count, opening the panel is what writes the initial 25; the click on its
    // button then takes one.
    EXPECT_FALSE(store().hasKey("HINTS"));
    askForHint();
    EXPECT_EQ(countShown(), "25");
    EXPECT_EQ(store().getInt("HINTS"), 25);
    EXPECT_TRUE(confirm().isEnabled);
    EXPECT_EQ(world().timeScale(), 0);

    confirm().click();
    EXPECT_EQ(countShown(), "24");
    EXPECT_EQ(store().getInt("HINTS"), 24);
    frames(2);  // the reload at the end of the frame, the start hooks in the next
    EXPECT_EQ(logged("Destroying current hint mode"), 1);
    EXPECT_EQ(world().timeScale(), 1);
    EXPECT_EQ(manager().mode, RunnningMode::Hint);
    EXPECT_FALSE(find<TouchScreenInput>("TouchInput")->enabled());
    EXPECT_FALSE(shown("UI/Normal"));
    EXPECT_TRUE(HintModeController::registered()->inShowMode);

    // The background fade: 0.8 s down to about a quarter; header and footer to a half.
    seconds(0.4);
    ASSERT_TRUE(shown("Gate"));  // the script's one step waits 0.5 s
    // The gate is looked at about 0.4 s and 0.6 s into the run, on either side of the step's 0.5
    // s.
    seconds(0.2);
    EXPECT_FALSE(shown("Gate"));
    seconds(0.4);
    // About 1 s has passed since the reload, so the 0.8 s fade is complete.
    Color bg = find<SpriteRenderer>("Background")->materialColor;
    EXPECT_NEAR(bg.r, 0.25f, 0.01f);
    EXPECT_NEAR(find<UiSprite>("UI/Header")->color.r, 0.5f, 0.02f);

    // The toy falls through the battery into the goal: the hint run ends, nothing stored.
    seconds(2);
    EXPECT_EQ(manager().CollectedToys, 1);
    EXPECT_EQ(manager().State(), LevelState::Finished);
    EXPECT_TRUE(shown("UI/HintFinished"));
    EXPECT_EQ(stored("Level_1"), recordBefore);
    EXPECT_FALSE(store().hasKey("Level_2"));
    // In normal play the winning screen comes one second after the finish, so 1.5 s is long enough
    // to show that it stays away here.
    seconds(1.5);
    EXPECT_FALSE(shown("UI/WinningScreen"));

    find<UiButton>("UI/HintFinished/Play")->click();
    frames(2);
    EXPECT_EQ(manager().mode, RunnningMode::Normal);
    EXPECT_FALSE(HintModeController::registered()->inShowMode);
    EXPECT_TRUE(shown("Gate"));
    seconds(0.7);
    EXPECT_EQ(manager().State(), LevelState::Running);
    Level copy;
    copy.DeserializeData(stored("Level_1"));
    // One start comes from play() and one from this return to normal play; the hint run between
    // them adds none.
    EXPECT_EQ(copy.NumberOfStartedPlays, 2);
    // Untouched, the level does not finish by itself.
    seconds(3);
    EXPECT_EQ(manager().CollectedToys, 0);

    // A second hint takes the next one from the count.
    askForHint();
    EXPECT_EQ(countShown(), "24");
    confirm().click();
    EXPECT_EQ(store().getInt("HINTS"), 23);
}

TEST_F(HintRunTest, LeavingAHintRunForAnotherSceneEndsIt) {
    play();
    askForHint();
    confirm().click();
    frames(2);
    ASSERT_EQ(manager().mode, RunnningMode::Hint);
    manager().LoadLevelMenu();
    seconds(0.7);
    EXPECT_EQ(world().sceneName(), "QuilloLevels");
    EXPECT_EQ(HintModeController::registered(), nullptr) << "the carried marker is gone";
    ASSERT_TRUE(world().loadScene("Level1"));
    seconds(0.7);
    EXPECT_EQ(manager().mode, RunnningMode::Normal) << "the next level is played, not shown";
    EXPECT_EQ(logged("Destroying current hint mode"), 1) << "only the reload into the hint run";
}

TEST_F(HintRunTest, TheCountDecidesWhetherAHintCanBeTaken) {
    struct Case {
        int stored;
        const char* shown;
        bool enabled;
    };
    const Case cases[] = {{1, "1", true}, {0, "0", false}, {-3, "-3", false}, {40, "40", true}};
    for (const Case& c : cases) {
        // The store lasts for the whole test, so the count is set anew before play() loads a fresh
        // scene with a closed panel.
        store().setInt("HINTS", c.stored);
        play();
        askForHint();
        EXPECT_EQ(countShown(), c.shown);
        EXPECT_EQ(confirm().isEnabled, c.enabled) << c.stored;
        // Opening the panel leaves an existing count alone, even 0 or -3; the initial 25 is for a
        // missing key only.
        EXPECT_EQ(store().getInt("HINTS"), c.stored);
    }
}

TEST_F(HintRunTest, TheLastHintLeavesTheNextPanelDisabled) {
    store().setInt("HINTS", 1);
    play();
    askForHint();
    confirm().click();
    EXPECT_EQ(countShown(), "0");
    frames(2);
    EXPECT_EQ(manager().mode, RunnningMode::Hint);
    // Goes back to normal play without the finished panel; the 0.7 s let the shutter open so that
    // the hint button can be used again.
    manager().RestartLevelWithoutHint();
    seconds(0.7);
    askForHint();
    // A stored 0 is kept as 0 and not filled up to 25 again.
    EXPECT_EQ(countShown(), "0");
    EXPECT_FALSE(confirm().isEnabled);
}

TEST_F(HintRunTest, TheShowHintButtonStartsAHintRunWithoutTakingFromTheCount) {
    store().setInt("HINTS", 5);
    play();
    SceneObject& holder = world().createObject("ShowHint");
    // Calls the component directly, with no confirmation panel in between, which is why the count
    // stays at 5.
    holder.addComponent<btn_ShowHint>().StartHint();
    frames(2);
    EXPECT_EQ(manager().mode, RunnningMode::Hint);
    EXPECT_EQ(store().getInt("HINTS"), 5);
}

}  // namespace
}  // namespace quillo::testing
