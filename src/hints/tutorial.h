// One tutorial of a level: the scene objects it shows, when it starts (at a fixed time or
// when a watched member takes a value) and when it ends (after a duration or when another
// member takes a value). A plain record, set per scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/property_ref.h"
#include "core/ref.h"

namespace quillo {

class SceneObject;

enum class StartCondition : std::int32_t { AtFixedTime = 0, BasedOnObjectStatus = 1 };
enum class EndCondition : std::int32_t { AfterFixedTime = 0, BasedOnObjectStatus = 1 };

struct Tutorial {
    StartCondition startCondition = StartCondition::AtFixedTime;
    EndCondition endCondition = EndCondition::AfterFixedTime;
    float startTime = 0;
    float duration = 0;
    PropertyRef startConditionObjectProperty;
    std::string startConditionvalue;
    PropertyRef endConditionObjectProperty;
    std::string endConditionvalue;
    std::vector<Ref<SceneObject>> tutorialObjects{Ref<SceneObject>()};

    bool CheckStartCondition() const;
    bool CheckFinishCondition() const;
};

// The watched member's value as text: integers in decimal, flags as True or False,
// enumeration values by name, strings as they are. Empty for an unset reference.
std::string memberText(const PropertyRef& property);

}  // namespace quillo
