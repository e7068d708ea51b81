/*
 * Plays the end-of-level reveal from the current controller's last run. onStart writes the time,
 * hides the cup and badges and starts the confetti; onFrame adds up frame time and hands the total
 * to show, which derives the score and battery count from it. batteriesShown_ and ratingShown_
 * remember what has been revealed, so sounds and the rating do not repeat every frame.
 */
#include "level_ui/winning_screen_show.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/sound_manager.h"
#include "core/scene_change.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "level/level_manager.h"
#include "level_ui/placeholder_label.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/localization.h"
#include "platform/ui/sprite.h"
#include "progress/levels_data_reader_settings.h"

namespace quillo {
namespace {

using Store = LevelsDataReaderSettings;

const RunResult& currentRun() {
    // Static, so the reference returned without a controller stays valid.
    static const RunResult none;
    LevelManager* level = LevelManager::manager.get();
    return level ? level->lastRun() : none;
}

}  // namespace

float WinningScreenShow::restTime() const {
    // One step longer than the last battery needs: 3 batteries at 0.5 s fill by 1.5 s and give 2
    // s, unless CountTime is longer.
    return std::max(CountTime, BatteryStep * static_cast<float>(currentRun().batteries + 1));
}

void WinningScreenShow::onStart() {
    const RunResult& run = currentRun();
    if (Seconds) {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f", static_cast<double>(run.seconds));
        auto* loc = world().services().find<Localization>();
        Seconds->setLocalisedText(PlaceholderLabel::fill(loc ? loc->text(SecondsKey) : SecondsKey, "seconds", figure));
    }
    if (NewBest) NewBest->setActive(false);
    if (GameFinished) GameFinished->setActive(false);
    if (Cup) Cup->sceneObject().setActive(false);
    if (CupCaption) CupCaption->sceneObject().setActive(false);
    // The confetti lives in the level's world (the interface template cannot point there).
    if (!Confetti)
        if (SceneObject* found = world().find(kConfettiObject)) Confetti = found->getComponent<ParticleEmitter>();
    if (Confetti) Confetti->Play();
    // Must follow the hiding above: with CountTime 0 this call already reveals the cup and badges.
    show(0);
}

void WinningScreenShow::onFrame() {
    elapsed_ += world().deltaTime();
    show(elapsed_);
}

void WinningScreenShow::show(float t) {
    const RunResult& run = currentRun();
    if (Score) {
        float u = CountTime > 0 ? std::min(t / CountTime, 1.0f) : 1.0f;
        // Eases out, so the last points tick in slowly.
        float eased = 1 - (1 - u) * (1 - u);
        // Halfway through CountTime u is 0.5 and eased 0.75, so a score of 1000 shows 750. At the
        // end the exact score is used, free of float rounding.
        auto shown = static_cast<std::int32_t>(std::lround(static_cast<float>(run.score) * eased));
        std::string text = std::to_string(u >= 1 ? run.score : shown);
        if (Score->text != text) Score->setText(std::move(text));
    }
    auto filled = static_cast<std::int32_t>(BatteryStep > 0 ? std::floor(t / BatteryStep) : run.batteries);
    // At 0.5 s a step, 1.2 s gives 2 batteries; the clamp stops the count at the run's own number,
    // which must not be negative.
    filled = std::clamp(filled, 0, run.batteries);
    if (filled != batteriesShown_) {
        // A negative batteriesShown_ means no picture has been set yet, so the first one appears
        // without sound or pulse. A long frame that fills several batteries plays them once.
        if (filled > batteriesShown_ && batteriesShown_ >= 0) {
            if (SoundManager* sound = SoundManager::instance(world())) sound->PlaySoundEffectOneShoot(_FillSound);
            if (BatteryPulse) BatteryPulse->Play();
        }
        batteriesShown_ = filled;
        if (Batteries) Batteries->spriteName = Store::spriteName(Store::PowerSpritesNames, filled);
    }
    if (!ratingShown_ && t >= CountTime) {
        ratingShown_ = true;
        if (Cup) {
            Cup->spriteName = Store::spriteName(Store::CupSpritesName, run.scoreRating);
            Cup->sceneObject().setActive(true);
        }
        if (CupCaption) {
            std::string key = "win.rating." + std::to_string(std::clamp(run.scoreRating, 0, 4));
            auto* loc = world().services().find<Localization>();
            CupCaption->setLocalisedText(loc ? loc->text(key) : key);
            CupCaption->sceneObject().setActive(true);
        }
        if (NewBest && run.newBest) NewBest->setActive(true);
        if (GameFinished && world().sceneIndex() == lastLevelBuildIndex(world())) GameFinished->setActive(true);
    }
}

}  // namespace quillo
