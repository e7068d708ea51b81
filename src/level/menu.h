// A menu scene's own behaviour: opens the shutter when the scene starts and runs
// `BackAction` when the back key goes down.
#pragma once

#include "core/behaviour.h"
#include "core/callback_list.h"
#include "core/ref.h"

namespace quillo {

class HandleController;

class Menu : public Behaviour {
public:
    Ref<HandleController> handle;  // the scene's shutter, opened when the scene starts
    CallbackList BackAction;       // run when the back key goes down

    void CloseHandle();

    void onStart() override;
    void onFrame() override;
};

}  // namespace quillo
