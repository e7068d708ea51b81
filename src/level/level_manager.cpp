/*
 * Drives a level scene as a state machine: Loading until the shutter has opened, Running, Paused
 * with game time stopped, then Finished. onStart picks normal play or a hint run from the marker;
 * the frame check compares the toy counts and starts the finish routine, which rates the run,
 * updates the record and unlocks the next level. Pausing and resuming switch input sources, scene
 * buttons and time scale together with the state. LoadNextLevel, LoadScene and the reloads set the
 * scale back to 1, since a paused level leaves it at 0. Exceptions while loading a record are
 * logged and play goes on.
 */
#include "level/level_manager.h"

#include <exception>

#include "audio/sound_manager.h"
#include "core/log.h"
#include "core/scene_change.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "hints/hint.h"
#include "hints/hint_mode_controller.h"
#include "level/handle_controller.h"
#include "level/level_loader.h"
#include "level/level_scoring.h"
#include "level/timer.h"
#include "platform/input/input_source.h"
#include "platform/input/input_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_panel.h"
#include "progress/level.h"
#include "progress/levels_data_reader_settings.h"

namespace quillo {

Ref<LevelManager> LevelManager::manager;

using Store = LevelsDataReaderSettings;

Level* LevelManager::record() const { return sceneObject().getComponent<Level>(); }

void LevelManager::onCreate() {
    manager = this;
    HintRunStarter::current = this;
}

// The touch screen is tested last and so wins when both sources are enabled. With neither enabled,
// currentInput keeps what the scene gave it.
void LevelManager::chooseInputSource() {
    SceneObject* touch = world().findByName(kTouchInputObjectName);
    if (!touch) return;
    if (auto* mouse = touch->getComponent<MouseInput>(); mouse && mouse->enabled()) currentInput = mouse;
    if (auto* screen = touch->getComponent<TouchScreenInput>(); screen && screen->enabled()) currentInput = screen;
}

void LevelManager::loadRecord() {
    if (!record()) {
        log().error("Level manager on '" + sceneObject().path() + "' has no Level record beside it");
        return;
    }
    try {
        Store(world()).LoadLevelData(sceneObject());
    } catch (const std::exception& e) {
        log().error(std::string("Error loading data:") + e.what());
    }
}

// Brings a record up to date once its stored text can be read. Say 7 starts are stored but were
// unreadable when this play began: memory holds 1, the new read brings 7, and adding the pending
// start gives 8. Clearing the flag keeps that start from being added twice.
void LevelManager::readAgainIfUnread() {
    Level* r = record();
    if (!r || !r->storedUnread()) return;
    loadRecord();
    if (r->storedUnread() || !startNotStored_) return;
    // The start counted in memory comes on top of what was stored.
    r->NumberOfStartedPlays += 1;
    startNotStored_ = false;
}

void LevelManager::saveRecord() {
    if (record()) Store(world()).SaveLevelData(sceneObject());
}

void LevelManager::onStart() {
    HintModeController* marker = HintModeController::registered();
    mode = marker && marker->inShowMode ? RunnningMode::Hint : RunnningMode::Normal;
    chooseInputSource();
    if (mode == RunnningMode::Normal) {
        loadRecord();
        DisableSceneButtons();
        if (Handle) {
            Handle->Open();
            Handle->Opened.addOnce(*this, "OnHandleOpened");
        }
        return;
    }
    // Every player source goes off, not only the chosen one: a mouse beside a touch screen
    // must not break the solution the player paid for. The interface's own buttons still work.
    DisableInputs();
    if (NormalUI) NormalUI->sceneObject().setActive(false);
    startRoutine(BackgroundFade());
    if (Handle) Handle->Open();
    if (Hint* hint = Hint::CurrentHint.get()) hint->StartExcute();
}

// Only the opening that ends Loading counts as a started play; a later call just switches the
// buttons on.
void LevelManager::OnHandleOpened() {
    if (state == LevelState::Loading) {
        state = LevelState::Running;
        if (Level* r = record()) {
            readAgainIfUnread();
            r->NumberOfStartedPlays = plusOne(r->NumberOfStartedPlays);
            startNotStored_ = r->storedUnread();
            saveRecord();
        }
    }
    EnableSceneButtons();
}

// Each pass paints, waits, then lowers f by 0.05 and tests it, so no value below 0.2 is painted.
// The bars use 2 * f and so fall below 1 only once f is under 0.5, for example 0.8 at f = 0.4.
Routine LevelManager::BackgroundFade() {
    SpriteRenderer* background = Background ? Background->getComponent<SpriteRenderer>() : nullptr;
    float f = 1.0f;
    for (;;) {
        if (background) background->materialColor = Color{f, f, f, 1};
        for (UiSprite* bar : {Header.get(), Footer.get()})
            if (bar) bar->color = Color{2 * f, 2 * f, 2 * f, 1};
        co_await wait(0.05);
        f += -0.05f;
        if (static_cast<double>(f) < 0.2) co_return;
    }
}

// --- per frame ------------------------------------------------------------------------------

void LevelManager::onFrame() {
    // Finish goes on only while the state is Running, so it has to be started before the state is
    // set here. Finished then keeps the next frames from starting it again.
    if (CollectedToys == ToysCount && state != LevelState::Finished) {
        startRoutine(Finish());
        state = LevelState::Finished;
    }
    InputSystem* input = InputSystem::of(world());
    if (!input || !input->escapeWentDown()) return;
    if (mode == RunnningMode::Hint) setPanelShown(HintFinished, true);
    else if (state == LevelState::Running) Pause();
    else if (state == LevelState::Paused) Resume();
}

Routine LevelManager::Finish() {
    if (mode != RunnningMode::Normal || state != LevelState::Running) {
        if (mode == RunnningMode::Hint) setPanelShown(HintFinished, true);
        co_return;
    }
    if (SoundManager* sound = SoundManager::instance(world())) sound->PlaySoundEffectOneShoot(_WinningSound);
    // Without a timer the run counts as 0 seconds, which gives the whole time bonus.
    float elapsed = 0;
    if (Timer* timer = LevelTimer.get()) {
        timer->Stop();
        elapsed = timer->elapsedTime;
    }
    DisableSceneButtons();
    DisableInputs();
    state = LevelState::Finished;

    RunRatings run = rateRun(powerup, LevelTime, elapsed);
    // The stored bests must be in the record before this run is compared with them.
    readAgainIfUnread();
    lastRun_ = {run.score, run.timeRating, run.scoreRating, powerup, elapsed, false};
    if (Level* r = record()) {
        // Worked out before the counters and bests below change. After an earlier finish with
        // bests of 1 for score and 2 for time, a run rated 1 and 3 is a new best; one rated 0 and
        // 3 is not.
        lastRun_.newBest = r->NumberOfFinishedPlays <= 0 || run.scoreRating > r->bestScore ||
                           (run.scoreRating == r->bestScore && run.timeRating > r->bestTime);
        r->NumberOfFinishedPlays = plusOne(r->NumberOfFinishedPlays);
        r->Powers.push_back(powerup);
        r->scores.push_back(run.score);
        if (powerup > r->bestPower) r->bestPower = powerup;
        r->times.push_back(elapsed);
        if (run.timeRating > r->bestTime) r->bestTime = run.timeRating;
        r->CharacterImageName = Store::spriteName(Store::CharSpriteNames, r->UnLocked ? 1 : 0);
        // An equal rating is stored as well, so a better time at the same score is kept. The save
        // comes before the image names for this run's power and time are set, so it does not
        // include them.
        if (run.scoreRating >= r->bestScore) {
            r->bestScore = run.scoreRating;
            saveRecord();
        }
        // The winning screen shows this run, not the best one.
        r->LevelPowerImageName = Store::spriteName(Store::PowerSpritesNames, powerup);
        r->LevelTimeImageName = Store::spriteName(Store::TimeSpritesnames, run.timeRating);
    }
    // Done before the wait, so the unlock does not depend on the scene lasting another second.
    UnlockNextLevel();
    co_await wait(1.0);
    if (WinningScreen) WinningScreen->setActive(true);
}

// --- next level -----------------------------------------------------------------------------

void LevelManager::UnlockNextLevel() {
    // Loads the next level's record onto a helper object, so progress already stored there is kept
    // when only the lock changes. If the load throws, nothing is saved, or blank values could
    // replace that progress. For "Level_7" with number "7" the helper is keyed "Level_8".
    Level* r = record();
    if (!r) return;
    auto name = nextLevelName(r->LevelName, r->LevelNumber);
    if (!name) {
        log().error("Level '" + r->LevelName + "': LevelNumber '" + r->LevelNumber +
                    "' is not a decimal integer; the next level cannot be unlocked");
        return;
    }
    SceneObject& holder = world().createObject("nextLevel");
    Level& next = holder.addComponent<Level>();
    next.LevelName = *name;
    next.KEY = *name;
    try {
        Store(world()).LoadLevelData(holder);
    } catch (const std::exception& e) {
        log().error("The next level '" + *name + "' is not unlocked now: " + e.what());
        return;
    }
    if (!next.UnLocked) {
        next.UnLocked = true;
        Store(world()).SaveLevelData(holder);
    }
}

// Leaves without rating: no play is added and this level's record is not saved. The images show
// the record's bests, and the next level is unlocked as after a finish.
void LevelManager::Skip() {
    if (LevelTimer) LevelTimer->Stop();
    DisableSceneButtons();
    DisableInputs();
    state = LevelState::Finished;
    if (Level* r = record()) {
        r->LevelPowerImageName = Store::spriteName(Store::PowerSpritesNames, r->bestPower);
        r->LevelTimeImageName = Store::spriteName(Store::TimeSpritesnames, r->bestTime);
        r->CharacterImageName = Store::spriteName(Store::CharSpriteNames, r->UnLocked ? 1 : 0);
    }
    UnlockNextLevel();
    LoadNextLevel();
}

// A hint run replays this level only; leaving it for another scene ends it, or the next
// level would start with the player's input off and play its own script.
void LevelManager::endHintRunOnLeaving() {
    if (mode != RunnningMode::Hint) return;
    if (HintModeController* marker = HintModeController::registered()) world().destroy(marker->sceneObject());
}

void LevelManager::LoadNextLevel() {
    endHintRunOnLeaving();
    world().setTimeScale(1);
    if (!Handle) {
        // Without a shutter nothing would ever finish closing: go on at once.
        NextLevelLoader();
        return;
    }
    Handle->Close();
    // Earlier entries are dropped first, so a second call does not make the scene change run
    // twice.
    Handle->Closed.clear();
    Handle->Closed.add(*this, "NextLevelLoader");
}

void LevelManager::NextLevelLoader() {
    // Goes by build order, not by the name UnlockNextLevel works out, so the two orders must
    // agree.
    if (world().sceneIndex() == lastLevelBuildIndex(world())) loadSceneOrLevelMenu(world(), std::string(kMainMenuScene));
    else loadSceneOrLevelMenu(world(), world().sceneIndex() + 1);
}

// --- scene changes --------------------------------------------------------------------------

void LevelManager::ResetTimeScale() { world().setTimeScale(1); }

void LevelManager::Reload() {
    world().setTimeScale(1);
    world().loadScene(world().sceneIndex());
}

void LevelManager::LoadScene(std::string sceneName) {
    endHintRunOnLeaving();
    // The loader counts game time, so at a scale of 0 its half second would never pass.
    world().setTimeScale(1);
    LevelLoader& loader = sceneObject().addComponent<LevelLoader>();
    loader.SceneName = std::move(sceneName);
    loader.delay = 0.5f;
    loader.loadLevel = true;
    if (Handle) Handle->Close();
}

void LevelManager::LoadMainMenu() { LoadScene(kMainMenuScene); }
void LevelManager::LoadLevelMenu() { LoadScene(kLevelMenuScene); }

void LevelManager::StartHint() {
    HintModeController* marker = HintModeController::registered();
    if (!marker) {
        log().error("No hint mode marker in '" + world().sceneName() + "': the hint run cannot start");
        return;
    }
    // onStart of the reloaded scene reads this flag, and the marker must be persistent to still be
    // there then.
    marker->inShowMode = true;
    world().makePersistent(marker->sceneObject());
    world().setTimeScale(1);
    world().loadScene(world().sceneIndex());
}

void LevelManager::RestartLevelWithoutHint() {
    if (HintModeController* marker = HintModeController::registered()) world().destroy(marker->sceneObject());
    world().setTimeScale(1);
    world().loadScene(world().sceneIndex());
}

// --- pause ----------------------------------------------------------------------------------

void LevelManager::setPanelShown(const Ref<UiPanel>& panel, bool shown) {
    if (panel) panel->sceneObject().setActive(shown);
}

void LevelManager::Pause() {
    if (state != LevelState::Running) return;
    if (PauseMenu) PauseMenu->setActive(true);
    world().setTimeScale(0);
    DisableInputs();
    DisableSceneButtons();
    state = LevelState::Paused;
}

void LevelManager::Resume() {
    if (state != LevelState::Paused) return;
    world().setTimeScale(1);
    if (PauseMenu) PauseMenu->setActive(false);
    // ShowHintMessage pauses through the same state, so both panels are closed whichever one was
    // open.
    setPanelShown(HintConfirmation, false);
    EnableInputs();
    EnableSceneButtons();
    state = LevelState::Running;
}

void LevelManager::ShowHintMessage() {
    if (state != LevelState::Running) return;
    setPanelShown(HintConfirmation, true);
    world().setTimeScale(0);
    DisableInputs();
    DisableSceneButtons();
    state = LevelState::Paused;
}

std::vector<InputSource*> LevelManager::playerInputs() const {
    std::vector<InputSource*> out;
    if (currentInput) out.push_back(currentInput.get());
    if (SceneObject* touch = world().findByName(kTouchInputObjectName))
        for (auto* source : touch->getComponents<InputSource>())
            if (source != currentInput.get()) out.push_back(source);
    return out;
}

// All of the player's sources, not only `currentInput`: while paused or after the win, a
// mouse beside a touch screen must not drive the mechanisms either.
void LevelManager::DisableInputs() {
    for (InputSource* source : playerInputs()) {
        // Sources already off are not noted, so a second call leaves the list from the first
        // intact.
        if (!source->enabled()) continue;
        source->setEnabled(false);
        switchedOff_.emplace_back(source);
    }
}

void LevelManager::EnableInputs() {
    // currentInput comes on even if it is not in the list; the others only if DisableInputs
    // switched them off.
    if (currentInput) currentInput->setEnabled(true);
    for (auto& source : switchedOff_)
        if (source) source->setEnabled(true);
    switchedOff_.clear();
}

void LevelManager::DisableSceneButtons() {
    for (auto& b : buttons)
        if (b) b->Disable();
}

void LevelManager::EnableSceneButtons() {
    for (auto& b : buttons)
        if (b) b->Enable();
}

}  // namespace quillo
