// The level scene's buttons: each forwards its one press to the controller of the current
// level through `LevelManager::manager`, so buttons work in any level and in any panel.
// Without a level controller a press does nothing.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class SceneObject;

class btn_Pause : public Behaviour {
public:
    void Pause();
};

class btn_Resume : public Behaviour {
public:
    void Resume();
};

class btn_replay : public Behaviour {
public:
    void Reload();
};

class btn_Next : public Behaviour {
public:
    void LoadNextLevel();
};

class btn_Skip : public Behaviour {
public:
    Ref<SceneObject> NoAdsAvailableMSG;  // scene content; no operation reads it
    void Skip();
};

class btn_LevelsMenu : public Behaviour {
public:
    void LoadLevelsMenu();
};

class btn_Hint : public Behaviour {
public:
    void ShowHintMessage();
};

class btn_ShowHint : public Behaviour {
public:
    void StartHint();
};

class btn_Play : public Behaviour {
public:
    void RestartLevel();
};

// Its button's bindings are all scene content.
class btn_GetMoreHints : public Behaviour {};

}  // namespace quillo
