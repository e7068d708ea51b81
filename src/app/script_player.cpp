/*
 * Turns a JSON script into checked entries and plays them as the world's frames pass. Each frame
 * processInput advances the clock, refreshes the start times of the watched objects and then hands
 * due events one by one to play, which calls the handler registered for their kind. Plain events
 * are reached through a cursor in time order and relative ones through a cursor in file order; the
 * played flag of the entries keeps the two in step. The "call" handler at the end runs an
 * operation on a scene object or on one of its components.
 */
#include "app/script_player.h"

#include <algorithm>

#include "core/callback_list.h"
#include "core/content.h"
#include "core/scene_object.h"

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
    // Entries are gathered aside and moved in only once the whole list has passed, so a malformed
    // script leaves the loaded one as it was.
    std::vector<Entry> entries;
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
        Entry entry{e, e["time"].get<double>(), e.contains("since"), {}};
        if (entry.relative) {
            const Json& since = e["since"];
            // Gives the text only if "since" is an object with this single key and a string value.
            // With both keys, another type or an empty name, both texts stay empty and the event
            // is refused below.
            auto text = [&](const char* key) {
                return since.is_object() && since.size() == 1 && since.contains(key) && since[key].is_string()
                           ? since[key].get<std::string>()
                           : std::string();
            };
            entry.since = {text("scene"), text("active")};
            if (entry.since.scene.empty() && entry.since.active.empty()) {
                error = at + "\"since\" is {\"scene\": NAME} or {\"active\": PATH}, not " + jsonText(since);
                return false;
            }
        }
        entries.push_back(std::move(entry));
    }
    events_ = std::move(entries);
    plainOrder_.clear();
    activeSince_.clear();
    for (size_t i = 0; i < events_.size(); ++i) {
        // Events that watch the same path share one start time; -1 means not active yet.
        if (!events_[i].relative) plainOrder_.push_back(i);
        else if (!events_[i].since.active.empty()) activeSince_[events_[i].since.active] = -1;
    }
    std::stable_sort(plainOrder_.begin(), plainOrder_.end(),
                     [&](size_t a, size_t b) { return events_[a].time < events_[b].time; });
    nextPlain_ = firstUnplayed_ = played_ = 0;
    elapsed_ = sceneLoadedAt_ = 0;
    return true;
}

void ScriptPlayer::sceneLoaded(World&) { sceneLoadedAt_ = elapsed_; }

double ScriptPlayer::sinceStart(const World& world, const Since& since) {
    // Only the latest load time is kept, so the condition holds just while the named scene is the
    // current one.
    if (!since.scene.empty()) return world.sceneName() == since.scene ? sceneLoadedAt_ : -1;
    return activeSince_[since.active];
}

void ScriptPlayer::processInput(World& world) {
    elapsed_ += world.realDeltaTime();
    // Start times are settled before any event plays, so an object activated by an event of this
    // frame gets its start in a later one. While it stays active the first start is kept.
    for (auto& [path, start] : activeSince_) {
        const SceneObject* o = world.find(path);
        bool active = o && o->activeInHierarchy();
        if (!active) start = -1;
        else if (start < 0) start = elapsed_;
    }
    // Each pass plays one event and looks again, since playing it may bring a relative event to
    // the head of the file order. The 1e-9 absorbs the rounding of summed frame times.
    for (;;) {
        while (nextPlain_ < plainOrder_.size() && events_[plainOrder_[nextPlain_]].played) ++nextPlain_;
        while (firstUnplayed_ < events_.size() && events_[firstUnplayed_].played) ++firstUnplayed_;
        Entry* due = nullptr;
        double dueAt = 0;
        if (nextPlain_ < plainOrder_.size() && events_[plainOrder_[nextPlain_]].time <= elapsed_ + 1e-9) {
            due = &events_[plainOrder_[nextPlain_]];
            dueAt = due->time;
        }
        if (firstUnplayed_ < events_.size() && events_[firstUnplayed_].relative) {
            Entry& head = events_[firstUnplayed_];
            double start = sinceStart(world, head.since);
            // With the scene loaded at 3.0 and a time of 0.5 the event is due at 3.5: it goes
            // before a plain event of 3.6, but after one of 3.5.
            if (start >= 0 && start + head.time <= elapsed_ + 1e-9 && (!due || start + head.time < dueAt)) due = &head;
        }
        if (!due) break;
        play(world, *due);
    }
}

void ScriptPlayer::play(World& world, Entry& entry) {
    // Marked before the handler runs, so an event that fails with a ScriptError is logged once, is
    // not retried and still counts towards finished().
    entry.played = true;
    ++played_;
    const ScriptEvents::Handler* handler = handlers_.find(entry.event["event"].get<std::string>());
    try {
        (*handler)(world, entry.event);
    } catch (ScriptError& err) {
        world.log().error("Script event at " + jsonText(entry.event["time"]) + " s: " + err.message);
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
            // A given type does not fall back to the object itself: the first component of that
            // type, or of one derived from it, is the target.
            target = nullptr;
            for (auto& c : obj->components())
                if (c->type() && c->type()->isA(*type)) {
                    target = c.get();
                    break;
                }
            if (!target) throw ScriptError{"'" + path + "' has no " + type->name};
        }
        Json args = e.contains("args") ? e["args"] : Json::array();
        // Recorded before the call, so the record is there even when the operation throws.
        world.recordEvent("script-call", Json{{"path", path}, {"operation", e["operation"]}});
        invokeOperation(world, *target, e["operation"].get<std::string>(), args);
    });
}

}  // namespace quillo
