/*
 * Adds up, once at start, the best battery counts from the stored level records and shows the sum
 * as text and as a picture. Without a settings store the sum stays 0, and the label and sprite are
 * still updated.
 */
#include "progress/world_totals.h"

#include <algorithm>

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "progress/level.h"

namespace quillo {

void WorldTotals::onStart() {
    gathered_ = 0;
    const std::int32_t most = std::max(0, numberofLevels) * std::max(0, batteriesPerLevel);
    if (auto* store = world().services().find<SettingsStore>()) {
        // A record is read as the level menu reads it, on a probe that belongs to the scene.
        SceneObject& probeObject = world().createObject(sceneObject().name() + "RecordProbe");
        Level& probe = probeObject.addComponent<Level>();
        for (std::int32_t n = 1; n <= numberofLevels; ++n) {
            std::string key = LevelNamePrefix + std::to_string(n);
            if (!store->hasKey(key)) continue;  // never played: nothing gathered
            probe.DeserializeData(store->getString(key));
            // The clamp keeps an odd record from pushing the sum past the most there is to gather.
            gathered_ += std::clamp(probe.bestPower, 0, std::max(0, batteriesPerLevel));
        }
        world().destroy(probeObject);
    }
    if (UiLabel* label = countLabel.get()) label->setText(std::to_string(gathered_) + "/" + std::to_string(most));
    if (UiSprite* sprite = powerSprite.get(); sprite && !PowerSpritesName.empty() && most > 0) {
        auto last = static_cast<std::int32_t>(PowerSpritesName.size()) - 1;
        // Integer division rounds down: with 4 sprites and 108 batteries, 107 gives 107 * 3 / 108
        // = 2, so the last picture needs all 108.
        std::int32_t shown = std::clamp(gathered_ * last / most, 0, last);
        sprite->spriteName = PowerSpritesName[static_cast<size_t>(shown)];
    }
}

}  // namespace quillo
