/*
 * Loads the hint count when the panel starts, then spends one hint per ShowHint call and asks the
 * registered HintRunStarter to start the run.
 */
#include "hints/hint_message_controller.h"

#include <string>

#include "core/world.h"
#include "hints/hint_run.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace quillo {

void HintMessageController::onStart() {
    // Off until the count is known, so it stays off when no hint is left.
    if (btn_show) btn_show->Disable();
    SettingsStore* store = world().services().find<SettingsStore>();
    const SettingRead stored = store ? store->read(kHintsKey) : SettingRead{SettingRead::Status::Absent, {}, {}};
    if (stored.found()) {
        const auto* count = std::get_if<std::int32_t>(&*stored.value);
        // A stored value of another type than int32 counts as 0, which leaves the button off.
        availableHints = count ? *count : 0;
    } else {
        availableHints = kStartingHints;
        // A count that could not be read is not replaced by the starting one.
        if (store && stored.absent()) store->setInt(kHintsKey, availableHints);
    }
    showCount();
    if (availableHints >= 1 && btn_show) btn_show->Enable();
}

void HintMessageController::ShowHint() {
    availableHints -= 1;
    showCount();
    // Saved before StartHint, because the reloaded level reads the count from the store again: 25
    // becomes 24.
    if (SettingsStore* store = world().services().find<SettingsStore>()) store->setInt(kHintsKey, availableHints);
    if (HintRunStarter* level = HintRunStarter::current.get()) level->StartHint();
}

void HintMessageController::showCount() {
    if (lbl_hintsCount) lbl_hintsCount->setText(std::to_string(availableHints));
}

}  // namespace quillo
