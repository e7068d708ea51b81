#include "level_ui/level_ui_types.h"

#include "core/behaviour.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "level_ui/placeholder_label.h"
#include "level_ui/run_score_label.h"
#include "level_ui/sprite_table_defaults.h"
#include "platform/ui/label.h"
#include "progress/level.h"

namespace quillo {

void registerLevelUiTypes(Registry& registry) {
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
    registry.component<SpriteTableDefaults>("SpriteTableDefaults")
        .base<Behaviour>()
        .field("PowerSpritesName", &SpriteTableDefaults::PowerSpritesName)
        .field("TimeSpritesname", &SpriteTableDefaults::TimeSpritesname)
        .field("CharSpritesName", &SpriteTableDefaults::CharSpritesName)
        .field("CupSpritesName", &SpriteTableDefaults::CupSpritesName)
        .field("CrownSpritesName", &SpriteTableDefaults::CrownSpritesName);
}

}  // namespace quillo
