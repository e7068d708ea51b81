/*
 * Turns a JSON table into an animator controller and answers the questions playback asks of it: a
 * curve's value at a time, a clip's length and a state's index. The readers check as they go and
 * throw a Fault at the first problem, which parseAnimatorController() turns into an error text and
 * an empty result. Parameters and states are read before the transitions, since transitions are
 * checked against both. Playback relies on these checks and does not repeat them.
 */
#include "platform/render/animator_controller.h"

#include "core/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillo {
namespace {

// Thrown by the readers below, so that nested ones need no error return; it does not leave
// parseAnimatorController().
struct Fault {
    std::string message;
};

const Json* member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// The range is checked as a double before narrowing, so 1e39 is refused instead of overflowing a
// float. The negated comparison also refuses NaN, which fails every ordered comparison.
float number(const Json& v, const std::string& what) {
    if (!v.is_number() || !(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()))
        throw Fault{what + " must be a number that fits a float"};
    return v.get<float>();
}

// Flattens the keys into parallel lists: with width 2, the key [0.5, 3, 4] adds 0.5 to the times
// and 3, 4 to the values. Each key must have exactly width + 1 entries, because sample() finds
// values by key index times width.
Curve readCurve(const Json& keys, int width, const std::string& what) {
    if (!keys.is_array() || keys.empty()) throw Fault{what + " must be a list of keys [time, values...]"};
    Curve c;
    c.width = width;
    float last = -1;
    for (auto& key : keys) {
        if (!key.is_array() || static_cast<int>(key.size()) != width + 1)
            throw Fault{what + ": each key is [time" + std::string(width == 1 ? ", value" : ", values...") + "] with " +
                        std::to_string(width) + " value(s)"};
        float t = number(key[0], what + " key time");
        // sample() does a binary search over the times, so they must be in order. Equal times are
        // allowed and make the value jump.
        if (t < 0 || t < last) throw Fault{what + ": key times must start at 0 or later and not go back"};
        last = t;
        c.times.push_back(t);
        for (int i = 1; i <= width; ++i) c.values.push_back(number(key[i], what + " key value"));
    }
    return c;
}

// Keys left out keep the defaults of Clip, and an unknown key is a fault, so a misspelt one does
// not pass unnoticed.
Clip readClip(const Json& node, const std::string& where) {
    if (!node.is_object()) throw Fault{where + ": 'clip' must be an object"};
    Clip clip;
    for (auto& [key, value] : node.items()) {
        if (key == "frames") {
            if (!value.is_array()) throw Fault{where + ": 'frames' must be a list of sprite names"};
            for (auto& f : value) {
                if (!f.is_string() || f.get<std::string>().empty())
                    throw Fault{where + ": 'frames' must be a list of sprite names"};
                clip.frames.push_back(f.get<std::string>());
            }
        } else if (key == "atlas") {
            if (!value.is_string()) throw Fault{where + ": 'atlas' must be an atlas name"};
            clip.atlas = value.get<std::string>();
        } else if (key == "frameRate") {
            clip.frameRate = number(value, where + ": 'frameRate'");
            // Clip::length() divides by the frame rate, so 0 must not get through.
            if (clip.frameRate <= 0) throw Fault{where + ": 'frameRate' must be above 0"};
        } else if (key == "loop") {
            if (!value.is_boolean()) throw Fault{where + ": 'loop' must be true or false"};
            clip.loop = value.get<bool>();
        } else if (key == "curves") {
            if (!value.is_object()) throw Fault{where + ": 'curves' must be an object"};
            for (auto& [curve, keys] : value.items()) {
                std::string what = where + ": curve '" + curve + "'";
                // These widths must match the local arrays in Animator::applyPose(), since
                // sample() writes as many values as the curve is wide.
                if (curve == "position") clip.position = readCurve(keys, 2, what);
                else if (curve == "rotation") clip.rotation = readCurve(keys, 1, what);
                else if (curve == "scale") clip.scale = readCurve(keys, 2, what);
                else if (curve == "color") clip.color = readCurve(keys, 4, what);
                else throw Fault{what + " is unknown (position, rotation, scale, color)"};
            }
        } else {
            throw Fault{where + ": unknown clip key '" + key + "'"};
        }
    }
    return clip;
}

FloatCondition readCondition(const Json& node, const std::string& where) {
    if (!node.is_object()) throw Fault{where + ": a condition is {\"parameter\": name, \"greater\"|\"less\": value}"};
    FloatCondition c;
    const Json* p = member(node, "parameter");
    if (!p || !p->is_string()) throw Fault{where + ": a condition needs 'parameter'"};
    c.parameter = p->get<std::string>();
    const Json* g = member(node, "greater");
    const Json* l = member(node, "less");
    // The two sides are equal when both keys are present or both are absent, so one comparison
    // refuses either case.
    if ((g != nullptr) == (l != nullptr)) throw Fault{where + ": a condition needs exactly one of 'greater' or 'less'"};
    c.test = g ? FloatCondition::Test::Greater : FloatCondition::Test::Less;
    c.value = number(g ? *g : *l, where + ": condition value");
    // Both needed keys have been found by now, so any other size means an extra key.
    if (node.size() != 2) throw Fault{where + ": a condition has only 'parameter' and 'greater' or 'less'"};
    return c;
}

AnimatorController read(const std::string& name, const Json& table) {
    if (!table.is_object()) throw Fault{"an animator controller must be a JSON object"};
    AnimatorController ctl;
    ctl.name = name;
    for (auto& [key, value] : table.items())
        if (key != "parameters" && key != "start" && key != "states" && key != "transitions")
            throw Fault{"unknown key '" + key + "'"};
    if (const Json* params = member(table, "parameters")) {
        if (!params->is_object()) throw Fault{"'parameters' must be an object of name: default value"};
        for (auto& [p, v] : params->items()) ctl.parameters[p] = number(v, "parameter '" + p + "'");
    }
    // A state's index is its place in the order in which the table yields the states; startState
    // and Animator's current state are such indices.
    const Json* states = member(table, "states");
    if (!states || !states->is_object() || states->empty()) throw Fault{"'states' must name at least one state"};
    for (auto& [stateName, node] : states->items()) {
        std::string where = "state '" + stateName + "'";
        // A transition from \"Any\" matches whichever state is current, so a state of that name
        // could not be told apart from it.
        if (stateName == "Any") throw Fault{where + ": 'Any' is reserved for transitions"};
        if (!node.is_object()) throw Fault{where + " must be an object"};
        AnimatorState s;
        s.name = stateName;
        for (auto& [key, value] : node.items()) {
            if (key == "clip") s.clip = readClip(value, where);
            else if (key == "speed") s.speed = number(value, where + ": 'speed'");
            else if (key == "speedParameter") {
                if (!value.is_string()) throw Fault{where + ": 'speedParameter' must be a parameter name"};
                s.speedParameter = value.get<std::string>();
            } else throw Fault{where + ": unknown key '" + key + "'"};
        }
        ctl.states.push_back(std::move(s));
    }
    // Can only be resolved once the states are filled in. Without 'start', index 0 stays, which
    // exists because an empty 'states' was refused above.
    if (const Json* start = member(table, "start")) {
        if (!start->is_string() || ctl.stateIndex(start->get<std::string>()) < 0)
            throw Fault{"'start' must name one of the states"};
        ctl.startState = ctl.stateIndex(start->get<std::string>());
    }
    if (const Json* transitions = member(table, "transitions")) {
        if (!transitions->is_array()) throw Fault{"'transitions' must be a list"};
        for (size_t i = 0; i < transitions->size(); ++i) {
            const Json& node = (*transitions)[i];
            std::string where = "transition " + std::to_string(i);
            if (!node.is_object()) throw Fault{where + " must be an object"};
            Transition t;
            for (auto& [key, value] : node.items()) {
                if (key == "from" || key == "to" || key == "trigger") {
                    if (!value.is_string()) throw Fault{where + ": '" + key + "' must be a name"};
                    (key == "from" ? t.from : key == "to" ? t.to : t.trigger) = value.get<std::string>();
                } else if (key == "when") {
                    if (!value.is_array()) throw Fault{where + ": 'when' must be a list of conditions"};
                    for (auto& c : value) t.conditions.push_back(readCondition(c, where));
                } else if (key == "atEnd") {
                    if (!value.is_boolean()) throw Fault{where + ": 'atEnd' must be true or false"};
                    t.atEnd = value.get<bool>();
                } else {
                    throw Fault{where + ": unknown key '" + key + "'"};
                }
            }
            if (t.from != "Any" && ctl.stateIndex(t.from) < 0) throw Fault{where + ": 'from' names no state"};
            // Animator::takeTransitions() enters the target without testing for -1, so an unknown
            // name has to be stopped here.
            if (ctl.stateIndex(t.to) < 0) throw Fault{where + ": 'to' names no state"};
            // With none of the three, the transition would apply on every step spent in its source
            // state.
            if (t.trigger.empty() && t.conditions.empty() && !t.atEnd)
                throw Fault{where + " needs a trigger, a condition or 'atEnd'"};
            // An undeclared parameter has no default and would read as 0 until set, so a misspelt
            // name would quietly change when the transition fires.
            for (auto& c : t.conditions)
                if (!ctl.parameters.count(c.parameter))
                    throw Fault{where + ": parameter '" + c.parameter + "' is not declared"};
            ctl.transitions.push_back(std::move(t));
        }
    }
    // An undeclared speed parameter would likewise read as 0 and hold the state's clock still.
    for (auto& s : ctl.states)
        if (!s.speedParameter.empty() && !ctl.parameters.count(s.speedParameter))
            throw Fault{"state '" + s.name + "': parameter '" + s.speedParameter + "' is not declared"};
    return ctl;
}

}  // namespace

void Curve::sample(float t, float* out) const {
    if (times.empty()) return;
    size_t n = times.size();
    // Index of the first key later than t. At a time shared by two keys it passes both, so the
    // later key's value counts from that moment on.
    size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    if (hi == 0 || hi >= n) {
        size_t k = hi == 0 ? 0 : n - 1;
        for (int i = 0; i < width; ++i) out[i] = values[k * width + i];
        return;
    }
    size_t lo = hi - 1;
    float span = times[hi] - times[lo];
    float f = span > 0 ? (t - times[lo]) / span : 1;
    for (int i = 0; i < width; ++i) {
        float a = values[lo * width + i], b = values[hi * width + i];
        out[i] = a + (b - a) * f;
    }
}

// The longest of the frames and the four curves: 6 frames at 12 per second last 0.5 s, but a curve
// ending at 0.8 makes it 0.8. An empty clip gives 0.
float Clip::length() const {
    float len = frames.empty() ? 0 : static_cast<float>(frames.size()) / frameRate;
    for (const Curve* c : {&position, &rotation, &scale, &color}) len = std::max(len, c->length());
    return len;
}

// Linear search by exact name; -1 when no state has it.
int AnimatorController::stateIndex(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

std::optional<AnimatorController> parseAnimatorController(const std::string& name, const Json& table,
                                                          std::string& error) {
    // Only a Fault becomes an error text; any other exception passes through to the caller.
    try {
        return read(name, table);
    } catch (const Fault& f) {
        error = f.message;
        return std::nullopt;
    }
}

}  // namespace quillo
