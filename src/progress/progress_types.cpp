/*
 * Describes the level record and the component that holds the level-selection scene's reader
 * settings to a registry, binding name strings to their members. registerProgressTypes only
 * records these bindings; loading and saving the records happens in the store classes.
 */
#include "progress/progress_types.h"

#include "core/behaviour.h"
#include "core/type_builder.h"
#include "core/scene_object.h"
#include "progress/arrange_levels_data_reader.h"
#include "progress/level.h"

namespace quillo {

void registerProgressTypes(Registry& registry) {
    // The image names are fields like the rest, though LevelsDataReaderSettings overwrites them
    // after each successful load. The mark for an unread stored record is not registered, so it
    // cannot be reached by field name. DeserializeData is the one operation that can be called by
    // name.
    registry.component<Level>("Level")
        .base<Behaviour>()
        .field("KEY", &Level::KEY)
        .field("UnLocked", &Level::UnLocked)
        .field("scores", &Level::scores)
        .field("times", &Level::times)
        .field("Powers", &Level::Powers)
        .field("bestTime", &Level::bestTime)
        .field("bestScore", &Level::bestScore)
        .field("bestPower", &Level::bestPower)
        .field("NumberOfFinishedPlays", &Level::NumberOfFinishedPlays)
        .field("NumberOfStartedPlays", &Level::NumberOfStartedPlays)
        .field("HintUsed", &Level::HintUsed)
        .field("LevelName", &Level::LevelName)
        .field("LevelNumber", &Level::LevelNumber)
        .field("LevelPowerImageName", &Level::LevelPowerImageName)
        .field("LevelTimeImageName", &Level::LevelTimeImageName)
        .field("CharacterImageName", &Level::CharacterImageName)
        .field("CupImageName", &Level::CupImageName)
        .field("CrownImageName", &Level::CrownImageName)
        .op("DeserializeData", &Level::DeserializeData);

    // Holds a level name prefix and five sprite-name fields, the same kinds of value that the long
    // LevelsDataReaderSettings constructor takes, along with a MenuCreator field.
    registry.component<ArrangeLevelsDataReader>("ArrangeLevelsDataReader")
        .base<Behaviour>()
        .field("MenuCreator", &ArrangeLevelsDataReader::MenuCreator)
        .field("LevelNamePrefix", &ArrangeLevelsDataReader::LevelNamePrefix)
        .field("PowerSpritesName", &ArrangeLevelsDataReader::PowerSpritesName)
        .field("TimeSpritesname", &ArrangeLevelsDataReader::TimeSpritesname)
        .field("CharSpritesName", &ArrangeLevelsDataReader::CharSpritesName)
        .field("CupSpritesName", &ArrangeLevelsDataReader::CupSpritesName)
        .field("CrownSpritesName", &ArrangeLevelsDataReader::CrownSpritesName);
}

}  // namespace quillo
