/*
 * Checks how pausing, resuming, the hint panel and the back key change a level's state, and what
 * follows for the game clock, the panels, the player's input and the buttons. A table covers a
 * running level: each case loads it anew, applies a set-up step and an action, and compares the
 * whole visible result. Separate tests cover loading, the on-screen buttons and a hint run, where
 * the back key acts differently.
 */
#include <gtest/gtest.h>

#include <functional>

#include "hints/hint_mode_controller.h"
#include "level_session.h"
#include "platform/input/input_source.h"
#include "platform/ui/button.h"

namespace quillo::testing {
namespace {

class LevelPauseTest : public LevelSession {
protected:
    bool inputOn() { return find<TouchScreenInput>("TouchInput")->enabled(); }
    // True only if both buttons are enabled.
    bool buttonsOn() { return find<UiButton>("UI/Normal/Pause")->isEnabled && find<UiButton>("UI/Normal/Hint")->isEnabled; }
};

TEST_F(LevelPauseTest, PauseResumeAndTheBackKey) {
    using Step = std::function<void(LevelPauseTest&)>;
    // The steps receive the fixture as an argument, so one table can hold them as plain values and
    // the loop can run them on the current test.
    struct Case {
        const char* name;
        Step setUp;  // from a running level
        Step act;
        LevelState state;
        float timeScale;
        bool pauseMenu, confirmation, input, buttons;
    };
    // An empty lambda and not an empty std::function, which would throw when called.
    auto nothing = [](LevelPauseTest&) {};
    // These steps use only public members of the session; protected ones could not be reached
    // through a LevelPauseTest reference from inside a test body.
    auto pause = [](LevelPauseTest& t) { t.manager().Pause(); };
    auto resume = [](LevelPauseTest& t) { t.manager().Resume(); };
    auto hintMessage = [](LevelPauseTest& t) { t.manager().ShowHintMessage(); };
    auto back = [](LevelPauseTest& t) { t.escape(); };
    // Sets the state directly, without a finished run, so the clock, input and buttons stay as
    // they were in play.
    auto finished = [](LevelPauseTest& t) { t.manager().SetState(LevelState::Finished); };
    // The back key toggles between running and paused, and on the hint panel it closes the panel
    // and resumes. Asking for a hint while already paused changes nothing: the pause menu stays
    // and the confirmation does not open.
    const Case cases[] = {
        {"pause while running", nothing, pause, LevelState::Paused, 0, true, false, false, false},
        {"pause twice", pause, pause, LevelState::Paused, 0, true, false, false, false},
        {"resume while running", nothing, resume, LevelState::Running, 1, false, false, true, true},
        {"resume after pause", pause, resume, LevelState::Running, 1, false, false, true, true},
        {"back while running", nothing, back, LevelState::Paused, 0, true, false, false, false},
        {"back while paused", pause, back, LevelState::Running, 1, false, false, true, true},
        {"back on the hint panel", hintMessage, back, LevelState::Running, 1, false, false, true, true},
        {"hint panel", nothing, hintMessage, LevelState::Paused, 0, false, true, false, false},
        {"hint panel while paused", pause, hintMessage, LevelState::Paused, 0, true, false, false, false},
        {"back when finished", finished, back, LevelState::Finished, 1, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play();
        c.setUp(*this);
        // Direct calls are checked without a frame in between, so their effects must be immediate;
        // only the back key runs one frame, inside escape().
        c.act(*this);
        EXPECT_EQ(manager().State(), c.state);
        EXPECT_EQ(world().timeScale(), c.timeScale);
        EXPECT_EQ(shown("UI/PauseMenu"), c.pauseMenu);
        EXPECT_EQ(shown("UI/HintConfirmation"), c.confirmation);
        EXPECT_EQ(inputOn(), c.input);
        EXPECT_EQ(buttonsOn(), c.buttons);
        world().setTimeScale(1);
    }
}

TEST_F(LevelPauseTest, TheShutterHoldsTheButtonsAndTheBackKeyWhileLoading) {
    load("Level1");
    // One frame is far less than the shutter needs, so the level is still loading; the 0.6 s
    // further down let it open.
    frames(1);
    EXPECT_EQ(manager().State(), LevelState::Loading);
    EXPECT_FALSE(buttonsOn());
    EXPECT_TRUE(inputOn());  // the player's input is not held back
    escape();
    EXPECT_EQ(manager().State(), LevelState::Loading);
    EXPECT_FALSE(shown("UI/PauseMenu"));
    seconds(0.6);
    EXPECT_EQ(manager().State(), LevelState::Running);
    EXPECT_TRUE(buttonsOn());
    // The touch screen wins when both sources are on.
    EXPECT_EQ(manager().currentInput.get(), find<TouchScreenInput>("TouchInput"));
}

TEST_F(LevelPauseTest, TheButtonsForwardToTheLevel) {
    play();
    find<UiButton>("UI/Normal/Pause")->click();
    EXPECT_EQ(manager().State(), LevelState::Paused);
    // The game clock is stopped here, so resuming must not depend on game time passing.
    find<UiButton>("UI/PauseMenu/Resume")->click();
    EXPECT_EQ(manager().State(), LevelState::Running);
    find<UiButton>("UI/Normal/Hint")->click();
    EXPECT_TRUE(shown("UI/HintConfirmation"));
}

TEST_F(LevelPauseTest, BackInAHintRunShowsTheHintFinishedPanelWhateverTheState) {
    ASSERT_TRUE(session->enterHintMode());
    // play() cannot be used: it requires Running, and a hint run is still in Loading after the
    // same 0.7 s.
    load("Level1");
    seconds(0.7);
    EXPECT_EQ(manager().mode, RunnningMode::Hint);
    EXPECT_EQ(manager().State(), LevelState::Loading);
    EXPECT_FALSE(shown("UI/HintFinished"));
    // In normal play the back key does nothing while loading; in a hint run it brings up the
    // finished panel even then.
    escape();
    EXPECT_TRUE(shown("UI/HintFinished"));
}

}  // namespace
}  // namespace quillo::testing
