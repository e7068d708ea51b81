/*
 * Describes the level components to the registry: a name and base for each and, where it has them,
 * members open as fields, values that can only be read, and operations under a name.
 * registerLevelTypes is the one entry point and runs the four groups in turn. The quoted names are
 * an interface: the level controller queues "OnHandleOpened" and "NextLevelLoader" on the shutter
 * by the same names, so renaming an entry means changing the places that use the text as well.
 * Pointers to members tie the entries to the classes, so removing a registered member stops the
 * build.
 */
#include "level/level_types.h"

#include "core/behaviour.h"
#include "core/type_builder.h"
#include "core/scene_object.h"
#include "level/battery.h"
#include "level/box_collision_detector.h"
#include "level/game_manager.h"
#include "level/handle_controller.h"
#include "level/kill_and_replay_zones.h"
#include "level/level_loader.h"
#include "level/level_manager.h"
#include "level/menu.h"
#include "level/scene_buttons.h"
#include "level/timer.h"
#include "level/toy.h"
#include "level/touch_reaction.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/tween.h"
#include "level/visability_controller.h"
#include "platform/input/input_source.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_panel.h"

namespace quillo {

namespace {

void registerController(Registry& registry) {
    // The enumerations are spelled out by hand, so a new LevelState or RunnningMode value has no
    // name here until it is added to its list. Each pair carries its own value, so the order
    // within a list does not set the numbers.
    registry.enumeration<LevelState>("LevelState", {{"Running", LevelState::Running},
                                                    {"Paused", LevelState::Paused},
                                                    {"Finished", LevelState::Finished},
                                                    {"Loading", LevelState::Loading}});
    registry.enumeration<RunnningMode>("RunnningMode", {{"Normal", RunnningMode::Normal}, {"Hint", RunnningMode::Hint}});
    // Some of these values do not survive the start: onStart sets mode from the hint marker and
    // may replace currentInput. State goes through a getter and setter because the member is
    // private; the setter only assigns, so writing Paused neither stops time nor switches the
    // input off, which is what Pause does. LoadScene is the one operation here that takes an
    // argument. Finish is not among the operations: the frame check starts it when CollectedToys
    // equals ToysCount, so writing either count can end the run.
    registry.component<LevelManager>("LevelManager")
        .base<Behaviour>()
        .field("Background", &LevelManager::Background)
        .field("buttons", &LevelManager::buttons)
        .field("currentInput", &LevelManager::currentInput)
        .field("PauseMenu", &LevelManager::PauseMenu)
        .field("WinningScreen", &LevelManager::WinningScreen)
        .field("NormalUI", &LevelManager::NormalUI)
        .field("Header", &LevelManager::Header)
        .field("Footer", &LevelManager::Footer)
        .field("HintFinished", &LevelManager::HintFinished)
        .field("HintConfirmation", &LevelManager::HintConfirmation)
        .field("Handle", &LevelManager::Handle)
        .field("LevelTimer", &LevelManager::LevelTimer)
        .field("_WinningSound", &LevelManager::_WinningSound)
        .field("mode", &LevelManager::mode)
        .property("State", [](const LevelManager& m) { return m.State(); },
                  [](LevelManager& m, LevelState s) { m.SetState(s); })
        .field("ToysCount", &LevelManager::ToysCount)
        .field("powerup", &LevelManager::powerup)
        .field("LevelTime", &LevelManager::LevelTime)
        .field("CollectedToys", &LevelManager::CollectedToys)
        // The last full finish, read-only: the winning screen and the dump show it.
        .readOnly("RunScore", [](const LevelManager& m) { return m.lastRun().score; })
        .readOnly("RunSeconds", [](const LevelManager& m) { return m.lastRun().seconds; })
        .readOnly("RunTimeRating", [](const LevelManager& m) { return m.lastRun().timeRating; })
        .readOnly("RunScoreRating", [](const LevelManager& m) { return m.lastRun().scoreRating; })
        .readOnly("NewBest", [](const LevelManager& m) { return m.lastRun().newBest; })
        .op("Powerup", &LevelManager::Powerup)
        .op("DisableInputs", &LevelManager::DisableInputs)
        .op("EnableInputs", &LevelManager::EnableInputs)
        .op("OnHandleOpened", &LevelManager::OnHandleOpened)
        .op("Pause", &LevelManager::Pause)
        .op("Resume", &LevelManager::Resume)
        .op("ShowHintMessage", &LevelManager::ShowHintMessage)
        .op("ResetTimeScale", &LevelManager::ResetTimeScale)
        .op("Reload", &LevelManager::Reload)
        .op("LoadScene", &LevelManager::LoadScene)
        .op("LoadMainMenu", &LevelManager::LoadMainMenu)
        .op("LoadLevelMenu", &LevelManager::LoadLevelMenu)
        .op("LoadNextLevel", &LevelManager::LoadNextLevel)
        .op("Skip", &LevelManager::Skip)
        .op("StartHint", &LevelManager::StartHint)
        .op("RestartLevelWithoutHint", &LevelManager::RestartLevelWithoutHint)
        .op("NextLevelLoader", &LevelManager::NextLevelLoader);
}

void registerGoalObjects(Registry& registry) {
    registry.component<Toy>("Toy").base<Behaviour>().field("levelManager", &Toy::levelManager);
    registry.component<TouchReaction>("TouchReaction")
        .base<Behaviour>()
        .field("layersToDetect", &TouchReaction::layersToDetect)
        .field("Burst", &TouchReaction::Burst)
        .field("BurstCount", &TouchReaction::BurstCount)
        .field("DetachBurst", &TouchReaction::DetachBurst)
        .field("Sound", &TouchReaction::Sound)
        .field("Play", &TouchReaction::Play)
        .field("HideToucher", &TouchReaction::HideToucher)
        .field("ToucherTrigger", &TouchReaction::ToucherTrigger)
        .field("Once", &TouchReaction::Once)
        .readOnly("reactions", [](const TouchReaction& r) { return r.reactions(); });
    // The collected state is offered without a setter, so this entry gives no way to mark a
    // battery as collected.
    registry.component<Battery>("Battery")
        .base<Behaviour>()
        .field("levelManager", &Battery::levelManager)
        .field("BatterySound", &Battery::BatterySound)
        .readOnly("collected", [](const Battery& b) { return b.isCollected(); });
    registry.component<BoxCollisionDetector>("BoxCollisionDetector")
        .base<Behaviour>()
        .field("levelManager", &BoxCollisionDetector::levelManager)
        .field("DestroyToy", &BoxCollisionDetector::DestroyToy);
    registry.component<ObjectDestroyer>("ObjectDestroyer").base<Behaviour>();
    // An untouched mask is 520 = 8 + 512, bits 3 and 9, and the wait is 1 second; both are read
    // when a body enters, so a change applies from the next touch.
    registry.component<ReplayWhenObjectsTouchMe>("ReplayWhenObjectsTouchMe")
        .base<Behaviour>()
        .field("ReplayAfterSeconds", &ReplayWhenObjectsTouchMe::ReplayAfterSeconds)
        .field("layersToDetect", &ReplayWhenObjectsTouchMe::layersToDetect);
    registry.component<GameManager>("GameManager")
        .base<Behaviour>()
        .field("Toys", &GameManager::Toys)
        .field("Box", &GameManager::Box)
        .field("FirstStartTime", &GameManager::FirstStartTime)
        .field("SecondStartTime", &GameManager::SecondStartTime)
        .field("ThirdStartTime", &GameManager::ThirdStartTime);
}

void registerSceneServices(Registry& registry) {
    // Finish rates the run from elapsedTime, which is open as a field here, so setting it changes
    // the score and the time rating. Running and Current come from getters and cannot be set.
    registry.component<Timer>("Timer")
        .base<Behaviour>()
        .field("TotalTime", &Timer::TotalTime)
        .field("elapsedTime", &Timer::elapsedTime)
        .field("Foreground", &Timer::Foreground)
        .readOnly("Running", [](const Timer& t) { return t.running(); })
        .readOnly("Current", [](const Timer& t) { return t.Current(); })
        .op("Begin", &Timer::Begin)
        .op("ResetTimer", &Timer::ResetTimer)
        .op("Stop", &Timer::Stop);
    // Opened and Closed are the lists to which the level controller adds its own callbacks.
    // LoadNextLevel empties Closed before adding its own, so entries a scene put there do not stay
    // for that way out.
    registry.component<HandleController>("HandleController")
        .base<Behaviour>()
        .field("UpperHandle", &HandleController::UpperHandle)
        .field("LowerHandle", &HandleController::LowerHandle)
        .field("Loading", &HandleController::Loading)
        .field("UpperTweenStartPosition", &HandleController::UpperTweenStartPosition)
        .field("UpperTweenEndPosition", &HandleController::UpperTweenEndPosition)
        .field("LowerTweenStartPosition", &HandleController::LowerTweenStartPosition)
        .field("LowerTweenEndPosition", &HandleController::LowerTweenEndPosition)
        .field("AnimationTime", &HandleController::AnimationTime)
        .field("Opened", &HandleController::Opened)
        .field("Closed", &HandleController::Closed)
        .op("Open", &HandleController::Open)
        .op("Close", &HandleController::Close)
        .op("RunOpened", &HandleController::RunOpened)
        .op("RunClosed", &HandleController::RunClosed)
        .op("ShowLoading", &HandleController::ShowLoading);
    // The delay is counted down in place, so reading it after arming gives the time left, not the
    // original wait. loadLevel can only be read; the LoadLevel operation is what arms the loader.
    registry.component<LevelLoader>("LevelLoader")
        .base<Behaviour>()
        .field("SceneName", &LevelLoader::SceneName)
        .field("delay", &LevelLoader::delay)
        .readOnly("loadLevel", [](const LevelLoader& l) { return l.armed(); })
        .op("LoadLevel", &LevelLoader::LoadLevel);
    registry.component<Menu>("Menu")
        .base<Behaviour>()
        .field("handle", &Menu::handle)
        .field("BackAction", &Menu::BackAction)
        .op("CloseHandle", &Menu::CloseHandle);
    registry.component<VisabilityController>("VisabilityController")
        .base<Behaviour>()
        .op("Hide", &VisabilityController::Hide)
        .op("Show", &VisabilityController::Show);
}

void registerButtons(Registry& registry) {
    // Operation names belong to the button types and need not match the controller's: btn_replay
    // offers Reload as the controller does, but btn_Play offers RestartLevel where the controller
    // has RestartLevelWithoutHint.
    registry.component<btn_Pause>("btn_Pause").base<Behaviour>().op("Pause", &btn_Pause::Pause);
    registry.component<btn_Resume>("btn_Resume").base<Behaviour>().op("Resume", &btn_Resume::Resume);
    registry.component<btn_replay>("btn_replay").base<Behaviour>().op("Reload", &btn_replay::Reload);
    registry.component<btn_Next>("btn_Next").base<Behaviour>().op("LoadNextLevel", &btn_Next::LoadNextLevel);
    registry.component<btn_Skip>("btn_Skip")
        .base<Behaviour>()
        .field("NoAdsAvailableMSG", &btn_Skip::NoAdsAvailableMSG)
        .op("Skip", &btn_Skip::Skip);
    // LoadLevelsMenu has an "s" that the controller's LoadLevelMenu lacks; the two names are not
    // interchangeable.
    registry.component<btn_LevelsMenu>("btn_LevelsMenu")
        .base<Behaviour>()
        .op("LoadLevelsMenu", &btn_LevelsMenu::LoadLevelsMenu);
    registry.component<btn_Hint>("btn_Hint").base<Behaviour>().op("ShowHintMessage", &btn_Hint::ShowHintMessage);
    registry.component<btn_ShowHint>("btn_ShowHint").base<Behaviour>().op("StartHint", &btn_ShowHint::StartHint);
    registry.component<btn_Play>("btn_Play").base<Behaviour>().op("RestartLevel", &btn_Play::RestartLevel);
    // No field or operation of its own is registered for this one, only its name and base.
    registry.component<btn_GetMoreHints>("btn_GetMoreHints").base<Behaviour>();
}

}  // namespace

// A new level component has to be added to one of these groups to be registered by this call. The
// Level record that the controller works with is not among them.
void registerLevelTypes(Registry& registry) {
    registerController(registry);
    registerGoalObjects(registry);
    registerSceneServices(registry);
    registerButtons(registry);
}

}  // namespace quillo
