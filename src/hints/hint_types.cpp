/*
 * Describes the hint components to the registry: each gets a name, Behaviour as its base, and the
 * fields and operations that can be reached by name.
 */
#include "hints/hint_types.h"

#include "core/behaviour.h"
#include "core/type_builder.h"
#include "core/scene_object.h"
#include "hints/hint.h"
#include "hints/hint_count_badge.h"
#include "hints/hint_message_controller.h"
#include "hints/hint_mode_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace quillo {

void registerHintTypes(Registry& registry) {
    registry.component<HintModeController>("HintModeController")
        .base<Behaviour>()
        .field("inShowMode", &HintModeController::inShowMode);

    // Functions and delayTime are paired by index, so data that fills one must fill the other:
    // with three functions and two delays, the third function is never scheduled.
    registry.component<Hint>("Hint")
        .base<Behaviour>()
        .field("Functions", &Hint::Functions)
        .field("delayTime", &Hint::delayTime)
        .op("StartExcute", &Hint::StartExcute);

    // availableHints is read through hintsLeft() and has no setter here, so the count changes only
    // in onStart and ShowHint.
    registry.component<HintMessageController>("HintMessageController")
        .base<Behaviour>()
        .field("lbl_hintsCount", &HintMessageController::lbl_hintsCount)
        .field("btn_show", &HintMessageController::btn_show)
        .field("NoAdsAvailableMSG", &HintMessageController::NoAdsAvailableMSG)
        .readOnly("availableHints", [](const HintMessageController& h) { return h.hintsLeft(); })
        .op("ShowHint", &HintMessageController::ShowHint);
    registry.component<HintCountBadge>("HintCountBadge").base<Behaviour>().field("target", &HintCountBadge::target);
}

}  // namespace quillo
