/*
 * Builds the store of level records from the scene's sprite-name lists and gives it to the first
 * behaviour on the menu object that accepts a data reader. Without such a behaviour it logs an
 * error and the store is dropped.
 */
#include "progress/arrange_levels_data_reader.h"

#include <memory>

#include "core/log.h"
#include "core/scene_object.h"
#include "progress/levels_data_reader_settings.h"

namespace quillo {

namespace {

// Component order decides when several behaviours accept a reader.
IReqiuredDataReader* firstReaderTaker(SceneObject& object) {
    for (auto& component : object.components())
        if (dynamic_cast<Behaviour*>(component.get()))
            if (auto* taker = dynamic_cast<IReqiuredDataReader*>(component.get())) return taker;
    return nullptr;
}

}  // namespace

void ArrangeLevelsDataReader::onCreate() {
    auto reader = std::make_shared<LevelsDataReaderSettings>(world(), CharSpritesName, LevelNamePrefix,
                                                             PowerSpritesName, TimeSpritesname, CupSpritesName,
                                                             CrownSpritesName);
    SceneObject* menu = MenuCreator.get();
    IReqiuredDataReader* taker = menu ? firstReaderTaker(*menu) : nullptr;
    // Covers both an unset reference and an object without a taker; the message tells the two
    // apart.
    if (!taker) {
        log().error("ArrangeLevelsDataReader on '" + sceneObject().path() + "': " +
                    (menu ? "'" + menu->path() + "' has no menu that takes a data reader" : "MenuCreator is not set"));
        return;
    }
    taker->SetDataReader(std::move(reader));
}

}  // namespace quillo
