/*
 * Describes the level interface behaviours to the registry, pairing each field's text name with a
 * member pointer so that it can be reached by name. Each chain names the component, gives
 * Behaviour as its base and then adds the fields. The working state the behaviours keep between
 * frames is left out, apart from one value offered as read-only.
 */
#include "level_ui/level_ui_types.h"

#include "core/behaviour.h"
#include "core/type_builder.h"
#include "core/scene_object.h"
#include "level/timer.h"
#include "level_ui/out_of_time_notice.h"
#include "level_ui/placeholder_label.h"
#include "level_ui/run_score_label.h"
#include "level_ui/sprite_table_defaults.h"
#include "level_ui/winning_screen_show.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/tween.h"
#include "platform/ui/sprite.h"
#include "platform/ui/label.h"
#include "progress/level.h"

namespace quillo {

void registerLevelUiTypes(Registry& registry) {
    // The remembered words, language and value are not registered; filled_ starts false, so the
    // first refresh that has a target builds the sentence.
    registry.component<PlaceholderLabel>("PlaceholderLabel")
        .base<Behaviour>()
        .field("target", &PlaceholderLabel::target)
        .field("key", &PlaceholderLabel::key)
        .field("placeholder", &PlaceholderLabel::placeholder)
        .field("value", &PlaceholderLabel::value);
    registry.component<RunScoreLabel>("RunScoreLabel")
        .base<Behaviour>()
        .field("record", &RunScoreLabel::record)
        .field("target", &RunScoreLabel::target);
    // onCreate copies these lists into the shared tables, so they must be set before it runs.
    registry.component<SpriteTableDefaults>("SpriteTableDefaults")
        .base<Behaviour>()
        .field("PowerSpritesName", &SpriteTableDefaults::PowerSpritesName)
        .field("TimeSpritesname", &SpriteTableDefaults::TimeSpritesname)
        .field("CharSpritesName", &SpriteTableDefaults::CharSpritesName)
        .field("CupSpritesName", &SpriteTableDefaults::CupSpritesName)
        .field("CrownSpritesName", &SpriteTableDefaults::CrownSpritesName);
    registry.component<OutOfTimeNotice>("OutOfTimeNotice")
        .base<Behaviour>()
        .field("LevelTimer", &OutOfTimeNotice::LevelTimer)
        .field("Notice", &OutOfTimeNotice::Notice);
    // CountTime and BatteryStep are in seconds, and 0 in either shows its figure in full at once.
    // The elapsed time has a getter only, so it can be read by name but not set.
    registry.component<WinningScreenShow>("WinningScreenShow")
        .base<Behaviour>()
        .field("Score", &WinningScreenShow::Score)
        .field("Batteries", &WinningScreenShow::Batteries)
        .field("Seconds", &WinningScreenShow::Seconds)
        .field("SecondsKey", &WinningScreenShow::SecondsKey)
        .field("Cup", &WinningScreenShow::Cup)
        .field("CupCaption", &WinningScreenShow::CupCaption)
        .field("NewBest", &WinningScreenShow::NewBest)
        .field("GameFinished", &WinningScreenShow::GameFinished)
        .field("Confetti", &WinningScreenShow::Confetti)
        .field("BatteryPulse", &WinningScreenShow::BatteryPulse)
        .field("_FillSound", &WinningScreenShow::_FillSound)
        .field("CountTime", &WinningScreenShow::CountTime)
        .field("BatteryStep", &WinningScreenShow::BatteryStep)
        .readOnly("elapsed", [](const WinningScreenShow& w) { return w.elapsed(); });
}

}  // namespace quillo
