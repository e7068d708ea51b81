// The two small interfaces between the level-selection menu and wherever level records are
// kept: a reader that fills the menu's records, and a menu that can be handed one.
#pragma once

#include <memory>
#include <vector>

#include "core/ref.h"

namespace quillo {

class SceneObject;

class IDataReader {
public:
    virtual ~IDataReader() = default;
    // Fills the record on each item; item i is level i + 1. Empty entries are skipped.
    virtual void LoadLevelsData(const std::vector<Ref<SceneObject>>& items) = 0;
};

class IReqiuredDataReader {
public:
    virtual ~IReqiuredDataReader() = default;
    // The write-only property DataReader.
    virtual void SetDataReader(std::shared_ptr<IDataReader> reader) = 0;
};

}  // namespace quillo
