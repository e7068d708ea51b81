/*
 * Copies this component's lists into the static tables of LevelsDataReaderSettings when it is
 * created.
 */
#include "level_ui/sprite_table_defaults.h"

#include "progress/levels_data_reader_settings.h"

namespace quillo {

namespace {

void fillIfEmpty(std::vector<std::string>& table, const std::vector<std::string>& defaults) {
    // Any entry at all counts as set: a table is taken whole or left whole, never merged with the
    // defaults.
    if (table.empty()) table = defaults;
}

}  // namespace

void SpriteTableDefaults::fillEmptyTables() const {
    fillIfEmpty(LevelsDataReaderSettings::PowerSpritesNames, PowerSpritesName);
    fillIfEmpty(LevelsDataReaderSettings::TimeSpritesnames, TimeSpritesname);
    fillIfEmpty(LevelsDataReaderSettings::CharSpriteNames, CharSpritesName);
    fillIfEmpty(LevelsDataReaderSettings::CupSpritesName, CupSpritesName);
    fillIfEmpty(LevelsDataReaderSettings::CrownSpritesName, CrownSpritesName);
}

}  // namespace quillo
