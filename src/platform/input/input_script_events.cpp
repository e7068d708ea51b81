/*
 * Lets scripts play input: pointer down, move and up, a whole drag, and the escape key. The
 * pointer handlers check the event's JSON, turn world points into screen points through a camera,
 * and push events into the world's InputQueue. Bad input throws ScriptError, and the checks come
 * before the first push, so a rejected event leaves nothing half done in the queue.
 */
#include "platform/input/input_script_events.h"

#include <cmath>
#include <limits>

#include "core/content.h"
#include "core/script_events.h"
#include "core/world.h"
#include "platform/input/pointer.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace quillo {

namespace {

// A world without an InputQueue service makes the script fail with a message instead of losing its
// input silently.
InputQueue& queueOf(World& world) {
    auto* q = world.services().find<InputQueue>();
    if (!q) throw ScriptError{"this world takes no input"};
    return *q;
}

Vec2 readPair(const Json& v, const std::string& what) {
    // The range is tested on the double, before narrowing: 1e39 is a valid JSON number but exceeds
    // the largest float, about 3.4e38.
    auto fits = [](const Json& n) {
        return n.is_number() && std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
    };
    // The size is checked before v[0] and v[1] are read, so the order of these conditions matters.
    if (!v.is_array() || v.size() != 2 || !fits(v[0]) || !fits(v[1]))
        throw ScriptError{"\"" + what + "\" must be [x, y] of numbers that fit a float, got " + jsonText(v)};
    return {v[0].get<float>(), v[1].get<float>()};
}

// A world point becomes a screen point through the camera that shows the event's layer.
Vec2 worldToScreen(World& world, const Json& event, Vec2 p) {
    if (event.contains("layer") && !event["layer"].is_string()) throw ScriptError{"\"layer\" must be a layer name"};
    std::string layerName = event.contains("layer") ? event["layer"].get<std::string>() : "Default";
    int layer = world.content().layerIndex(layerName);
    if (layer < 0) throw ScriptError{"unknown layer '" + layerName + "'"};
    // The camera is looked up when the event runs, so the same world point can land on different
    // pixels once the camera has moved.
    Camera* camera = Camera::showing(world, layer);
    if (!camera) throw ScriptError{"no active camera shows layer '" + layerName + "'"};
    const Screen* screen = world.services().find<Screen>();
    return camera->worldToScreen(p, screen ? *screen : Screen{});
}

Vec2 pointOf(World& world, const Json& event, const char* kind) {
    // "screen" wins when both are given, and needs neither a camera nor a layer.
    if (event.contains("screen")) return readPair(event["screen"], "screen");
    if (event.contains("world")) return worldToScreen(world, event, readPair(event["world"], "world"));
    throw ScriptError{std::string(kind) + " needs \"world\": [x, y] or \"screen\": [px, py]"};
}

// The mouse is pointer 0; other ids are touch fingers unless "source" says otherwise.
PointerEvent base(const Json& event) {
    PointerEvent e;
    // Without "pointer" the id is 0. The conditional makes a temporary, which the const reference
    // keeps alive.
    const Json& id = event.contains("pointer") ? event["pointer"] : Json(0);
    // Compared as long long so that a large id is refused before it is narrowed to int.
    if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() > 1000)
        throw ScriptError{"\"pointer\" must be a whole number from 0 to 1000"};
    e.pointerId = id.get<int>();
    e.fromMouse = e.pointerId == 0;
    if (event.contains("source")) {
        // A "source" that is not a string becomes empty and fails the next check.
        std::string source = event["source"].is_string() ? event["source"].get<std::string>() : "";
        if (source != "mouse" && source != "touch") throw ScriptError{"\"source\" must be \"mouse\" or \"touch\""};
        e.fromMouse = source == "mouse";
    }
    return e;
}

void pointerEvent(World& world, const Json& event, PointerEvent::Phase phase, const char* kind) {
    PointerEvent e = base(event);
    e.phase = phase;
    e.screen = pointOf(world, event, kind);
    queueOf(world).push(e);
}

// {"screen": {"from": [x, y], "to": [x, y]}} or the same under "world", with "steps" moves.
void drag(World& world, const Json& event) {
    bool inWorld = !event.contains("screen") && event.contains("world");
    // With neither key present, span is a null value and fails the object check below.
    const Json& span = inWorld ? event["world"] : event.contains("screen") ? event["screen"] : Json();
    if (!span.is_object() || !span.contains("from") || !span.contains("to"))
        throw ScriptError{"drag needs \"screen\": {\"from\": [x, y], \"to\": [x, y]} (or the same under \"world\")"};
    Vec2 from = readPair(span["from"], "from"), to = readPair(span["to"], "to");
    if (inWorld) {
        // Both ends are converted now, so the drag is a straight line on the screen even if the
        // camera moves later.
        from = worldToScreen(world, event, from);
        to = worldToScreen(world, event, to);
    }
    const Json& stepsJson = event.contains("steps") ? event["steps"] : Json(10);
    if (!stepsJson.is_number_integer() || stepsJson.get<long long>() < 1 || stepsJson.get<long long>() > 10000)
        throw ScriptError{"\"steps\" must be a whole number from 1 to 10000"};
    int steps = stepsJson.get<int>();
    InputQueue& q = queueOf(world);
    // Checked before the first push; a bad "pointer" here cannot leave a Down without its Up.
    PointerEvent e = base(event);
    e.phase = PointerEvent::Phase::Down;
    e.screen = from;
    q.push(e);
    e.phase = PointerEvent::Phase::Move;
    // Starts at 1 because Down already stands at the first point. From (0, 0) to (100, 0) in 4
    // steps, the moves land on x = 25, 50, 75 and 100, which makes 6 events with Down and Up.
    for (int i = 1; i <= steps; ++i) {
        e.screen = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        q.push(e);
    }
    e.phase = PointerEvent::Phase::Up;
    // Set from the given end point rather than the interpolated one, so rounding cannot shift it.
    e.screen = to;
    q.push(e);
}

}  // namespace

void registerInputScriptEvents(ScriptEvents& events) {
    // The name is passed again so that the error for a missing point can say which event it was.
    events.on("pointer-down", [](World& w, const Json& e) { pointerEvent(w, e, PointerEvent::Phase::Down, "pointer-down"); });
    events.on("pointer-move", [](World& w, const Json& e) { pointerEvent(w, e, PointerEvent::Phase::Move, "pointer-move"); });
    events.on("pointer-up", [](World& w, const Json& e) { pointerEvent(w, e, PointerEvent::Phase::Up, "pointer-up"); });
    events.on("escape", [](World& w, const Json&) {
        // Escape reads no fields; both key events are queued in one call, in this order.
        queueOf(w).push(KeyEvent{Key::Escape, true});
        queueOf(w).push(KeyEvent{Key::Escape, false});
    });
    events.on("drag", [](World& w, const Json& e) { drag(w, e); });
}

}  // namespace quillo
