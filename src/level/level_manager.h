// The level controller: one per level scene, on the same object as the level's record. It
// loads the record, opens the shutter, pauses and resumes, notices when every toy is in,
// rates and stores the run, unlocks the next level, shows the winning screen and changes
// scenes. It also enters and leaves hint runs (the same scene reloaded with the hint-mode
// marker on), in which it records nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/asset_ref.h"
#include "core/behaviour.h"
#include "core/ref.h"
#include "core/routine.h"
#include "hints/hint_run.h"

namespace quillo {

class HandleController;
class InputSource;
class Level;
class SceneObject;
class Timer;
class UiButton;
class UiPanel;
class UiSprite;

// What the last finish of the scene gave, as the winning screen shows it.
struct RunResult {
    std::int32_t score = 0;
    std::int32_t timeRating = 0;
    std::int32_t scoreRating = 0;
    std::int32_t batteries = 0;
    float seconds = 0;
    // The stored record got better: a first finish, a higher score rating, or the same
    // score rating in a better time (the cases in which the record is saved with more).
    bool newBest = false;
};

enum class LevelState : std::int32_t { Running = 0, Paused = 1, Finished = 2, Loading = 3 };
enum class RunnningMode : std::int32_t { Normal = 0, Hint = 1 };

class LevelManager : public HintRunStarter {
public:
    using LevelState = quillo::LevelState;
    using RunnningMode = quillo::RunnningMode;

    // The controller of the level scene created last.
    static Ref<LevelManager> manager;

    // --- the level as its scene sets it -------------------------------------------------------
    Ref<SceneObject> Background;          // its sprite renderer is darkened in hint runs
    std::vector<Ref<UiButton>> buttons;   // the scene buttons, switched off and on together
    Ref<InputSource> currentInput;        // the player's input source, chosen at scene start
    Ref<SceneObject> PauseMenu;           // the pause panel
    Ref<SceneObject> WinningScreen;       // shown one second after a finish
    Ref<UiPanel> NormalUI;                // the interface of normal play; hidden in hint runs
    Ref<UiSprite> Header;                 // tinted with the background in hint runs
    Ref<UiSprite> Footer;                 // tinted with the background in hint runs
    Ref<UiPanel> HintFinished;            // shown when a hint run ends
    Ref<UiPanel> HintConfirmation;        // the hint count panel, shown by ShowHintMessage
    Ref<HandleController> Handle;         // the transition shutter
    Ref<Timer> LevelTimer;                // the level timer
    AudioClipRef _WinningSound;           // played once on a finish
    std::int32_t ToysCount = 0;           // toys that must reach the goal
    float LevelTime = 0;                  // the level's reference time for scoring, seconds

    // --- this run ------------------------------------------------------------------------------
    RunnningMode mode = RunnningMode::Normal;  // normal play or a hint run, set at scene start
    std::int32_t powerup = 0;             // batteries collected
    std::int32_t CollectedToys = 0;       // toys that have reached the goal

    LevelState State() const { return state; }
    void SetState(LevelState s) { state = s; }

    void Powerup() { ++powerup; }
    void DisableInputs();
    void EnableInputs();
    void OnHandleOpened();
    void Pause();
    void Resume();
    void ShowHintMessage();
    void ResetTimeScale();
    void Reload();
    void LoadScene(std::string sceneName);
    void LoadMainMenu();
    void LoadLevelMenu();
    void LoadNextLevel();
    Routine Finish();
    void Skip();
    void StartHint() override;
    void RestartLevelWithoutHint();
    // What the shutter's `Closed` list runs after LoadNextLevel: the next build index, or
    // the main menu after the last level.
    void NextLevelLoader();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // Zero until the level is finished with a full finish.
    const RunResult& lastRun() const { return lastRun_; }

    // The level record on this object; null when the scene lacks it.
    Level* record() const;

private:
    void DisableSceneButtons();
    void EnableSceneButtons();
    Routine BackgroundFade();
    void UnlockNextLevel();
    void chooseInputSource();
    void loadRecord();
    // Before changing a record whose stored text could not be read, reads it again.
    void readAgainIfUnread();
    void saveRecord();
    void setPanelShown(const Ref<UiPanel>& panel, bool shown);
    void endHintRunOnLeaving();
    // `currentInput` and every source of the touch-input object.
    std::vector<InputSource*> playerInputs() const;

    LevelState state = LevelState::Loading;
    // What DisableInputs switched off, and so what EnableInputs switches back on: a source
    // the scene left off stays off.
    std::vector<Ref<InputSource>> switchedOff_;
    // A started play counted while the record could not be read, so not yet stored.
    bool startNotStored_ = false;
    RunResult lastRun_;
};

}  // namespace quillo
