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
    StartCondition startCondition = StartCondition::AtFixedTime;        // what starts it
    EndCondition endCondition = EndCondition::AfterFixedTime;           // what ends it
    float startTime = 0;  // start after the scene starts, seconds of game time (AtFixedTime)
    float duration = 0;  // how long it shows, seconds of game time (AfterFixedTime)
    PropertyRef startConditionObjectProperty;  // member watched to start it (BasedOnObjectStatus)
    std::string startConditionvalue;  // its value, as `memberText` writes it, that starts it
    PropertyRef endConditionObjectProperty;  // member watched to end it (BasedOnObjectStatus)
    std::string endConditionvalue;                                      // its value that ends it
    std::vector<Ref<SceneObject>> tutorialObjects{Ref<SceneObject>()};  // shown at the start, destroyed at the end

    bool CheckStartCondition() const;
    bool CheckFinishCondition() const;
};

// The watched member's value as text: integers in decimal, flags as True or False,
// enumeration values by name, strings as they are. Empty for an unset reference.
std::string memberText(const PropertyRef& property);

}  // namespace quillo
