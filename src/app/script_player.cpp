#include "app/script_player.h"

#include <algorithm>

#include "core/callback_list.h"
#include "core/content.h"

namespace quillo {

bool ScriptPlayer::load(const std::filesystem::path& file, std::string& error) {
    ContentFault fault;
    auto json = readJsonFile(file, fault);
    if (!json) {
        error = fault.text();
        return false;
    }
    if (!loadJson(*json, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool ScriptPlayer::loadJson(const Json& script, std::string& error) {
    if (!script.is_array()) {
        error = "a script is a list of events";
        return false;
    }
    events_.clear();
    for (size_t i = 0; i < script.size(); ++i) {
        const Json& e = script[i];
        std::string at = "event " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || e["time"].get<double>() < 0) {
            error = at + "needs a \"time\" of zero or more seconds";
            return false;
        }
        if (!e.contains("event") || !e["event"].is_string() || !handlers_.find(e["event"].get<std::string>())) {
            error = at + "unknown \"event\" " + (e.contains("event") ? jsonText(e["event"]) : "(missing)");
            return false;
        }
        events_.push_back(e);
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Json& a, const Json& b) { return a["time"].get<double>() < b["time"].get<double>(); });
    next_ = 0;
    elapsed_ = 0;
    return true;
}

void ScriptPlayer::processInput(World& world) {
    elapsed_ += world.realDeltaTime();
    while (next_ < events_.size() && events_[next_]["time"].get<double>() <= elapsed_ + 1e-9) {
        const Json& e = events_[next_++];
        const ScriptEvents::Handler* handler = handlers_.find(e["event"].get<std::string>());
        try {
            (*handler)(world, e);
        } catch (ScriptError& err) {
            world.log().error("Script event at " + jsonText(e["time"]) + " s: " + err.message);
        }
    }
}

void registerCallScriptEvent(ScriptEvents& events) {
    events.on("call", [](World& world, const Json& e) {
        if (!e.contains("path") || !e["path"].is_string() || !e.contains("operation") || !e["operation"].is_string())
            throw ScriptError{"a call needs \"path\" and \"operation\""};
        std::string path = e["path"];
        SceneObject* obj = world.find(path);
        if (!obj) throw ScriptError{"no object at '" + path + "'"};
        Object* target = obj;
        if (e.contains("type")) {
            const TypeInfo* type = e["type"].is_string() ? world.registry().find(e["type"].get<std::string>()) : nullptr;
            if (!type) throw ScriptError{"unknown type " + jsonText(e["type"])};
            target = nullptr;
            for (auto& c : obj->components())
                if (c->type() && c->type()->isA(*type)) {
                    target = c.get();
                    break;
                }
            if (!target) throw ScriptError{"'" + path + "' has no " + type->name};
        }
        Json args = e.contains("args") ? e["args"] : Json::array();
        world.recordEvent("script-call", Json{{"path", path}, {"operation", e["operation"]}});
        invokeOperation(world, *target, e["operation"].get<std::string>(), args);
    });
}

}  // namespace quillo
