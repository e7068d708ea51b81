// An animation state machine as content describes it (content/animators/<name>.json): float
// parameters with defaults, states each playing a clip (sprite frames and/or transform and
// colour curves), and transitions fired by triggers, float conditions or a clip's end.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json_fwd.h"
#include "core/math.h"

namespace quillo {

// Keys of one animated value: time, then 1 (rotation), 2 (position, scale) or 4 (colour) numbers.
struct Curve {
    int width = 0;
    std::vector<float> times;
    std::vector<float> values;  // times.size() * width
    bool empty() const { return times.empty(); }
    float length() const { return times.empty() ? 0 : times.back(); }
    // Linear between keys, held before the first and after the last; writes `width` values.
    void sample(float t, float* out) const;
};

struct Clip {
    std::vector<std::string> frames;  // sprite names, shown in turn
    std::string atlas;                // optional: the atlas the frames come from
    float frameRate = 12;
    bool loop = true;
    Curve position, rotation, scale, color;
    float length() const;  // seconds of one pass
};

struct FloatCondition {
    enum class Test { Greater, Less };
    std::string parameter;
    Test test = Test::Greater;
    float value = 0;
    bool holds(float v) const { return test == Test::Greater ? v > value : v < value; }
};

struct Transition {
    std::string from;  // a state name, or "Any"
    std::string to;
    std::string trigger;  // empty: no trigger needed
    std::vector<FloatCondition> conditions;
    bool atEnd = false;  // only once the source state's clip has played through
};

struct AnimatorState {
    std::string name;
    Clip clip;
    float speed = 1;
    std::string speedParameter;  // when set, the state's speed is multiplied by this parameter
};

struct AnimatorController {
    std::string name;
    std::map<std::string, float> parameters;
    std::vector<AnimatorState> states;
    std::vector<Transition> transitions;
    int startState = 0;

    int stateIndex(const std::string& name) const;
};

// Reads a controller table; nullopt with the reason in `error` on a fault.
std::optional<AnimatorController> parseAnimatorController(const std::string& name, const Json& table,
                                                          std::string& error);

}  // namespace quillo
