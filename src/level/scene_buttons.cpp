/*
 * Passes each button press to the level controller registered in LevelManager::manager. All the
 * handlers go through onLevel, which looks the controller up at the moment of the press, so no
 * button keeps a reference from an earlier level.
 */
#include "level/scene_buttons.h"

#include "level/level_manager.h"

namespace quillo {

namespace {
template <class Fn>
void onLevel(Fn fn) {
    // The null check lives here once, so a new handler needs no check of its own.
    if (LevelManager* level = LevelManager::manager.get()) fn(*level);
}
}  // namespace

void btn_Pause::Pause() { onLevel([](LevelManager& m) { m.Pause(); }); }
void btn_Resume::Resume() { onLevel([](LevelManager& m) { m.Resume(); }); }
void btn_replay::Reload() { onLevel([](LevelManager& m) { m.Reload(); }); }
void btn_Next::LoadNextLevel() { onLevel([](LevelManager& m) { m.LoadNextLevel(); }); }
void btn_Skip::Skip() { onLevel([](LevelManager& m) { m.Skip(); }); }
void btn_LevelsMenu::LoadLevelsMenu() { onLevel([](LevelManager& m) { m.LoadLevelMenu(); }); }
void btn_Hint::ShowHintMessage() { onLevel([](LevelManager& m) { m.ShowHintMessage(); }); }
void btn_ShowHint::StartHint() { onLevel([](LevelManager& m) { m.StartHint(); }); }
void btn_Play::RestartLevel() { onLevel([](LevelManager& m) { m.RestartLevelWithoutHint(); }); }

}  // namespace quillo
