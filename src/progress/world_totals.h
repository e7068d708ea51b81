// Shows on a world's card what the player has gathered there: the batteries of every level's
// best finish against the most there are to get, as a count and as the power sprite whose
// battery count is the share of them (a fresh world shows none).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class UiLabel;
class UiSprite;

class WorldTotals : public Behaviour {
public:
    std::string LevelNamePrefix;                // the records are stored under prefix + 1..numberofLevels
    std::int32_t numberofLevels = 36;           // levels of the world
    std::int32_t batteriesPerLevel = 3;         // most batteries one finish can gather
    std::vector<std::string> PowerSpritesName;  // index: batteries shown
    Ref<UiSprite> powerSprite;                  // shows the share as a power picture
    Ref<UiLabel> countLabel;                    // "gathered/most"

    void onStart() override;

    std::int32_t gathered() const { return gathered_; }

private:
    std::int32_t gathered_ = 0;
};

}  // namespace quillo
