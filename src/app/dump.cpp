/*
 * Turns a running world into one JSON document for reading or comparing outside the program.
 * dumpWorld collects the log, the objects and the events, and leaves each object's component
 * fields to dumpComponents. The finished tree then goes through escapeBrokenText, which has to
 * happen before writeDumpFile turns it into text.
 */
#include "app/dump.h"

#include <fstream>

#include "core/content.h"
#include "core/contexts.h"
#include "core/log.h"
#include "core/utf8.h"
#include "core/world.h"
#include "core/world_event.h"

namespace quillo {

namespace {

Json dumpComponents(World& world, const SceneObject& obj) {
    Json comps = Json::object();
    WriteContext ctx(world.registry());
    for (auto& c : obj.components()) {
        const TypeInfo* type = c->type();
        // Components without type information have no registered fields and no name to file them
        // under, so they are left out.
        if (!type) continue;
        Json fields = Json::object();
        type->forEachField([&](const TypeInfo& declaring, const FieldInfo& f) {
            // A field may be declared by another type than the component's own, so its address is
            // taken through the declaring type's `self`. Where that gives null, the field is left
            // out.
            if (void* self = declaring.self ? declaring.self(c.get()) : nullptr) fields[f.name] = f.write(self, ctx);
        });
        // Written only when false, so a component without this entry is an enabled one.
        if (!c->enabled()) fields["enabled"] = false;
        std::string key = type->name;
        // An object may hold several components of one type: the first keeps the plain name, the
        // next become "Name#2" and "Name#3", in component order. Without this, later ones would
        // overwrite earlier ones.
        for (int n = 2; comps.contains(key); ++n) key = type->name + "#" + std::to_string(n);
        comps[key] = std::move(fields);
    }
    return comps;
}

// Stored values and content may hold bytes that are not UTF-8, which JSON cannot carry:
// every key and string is escaped so the dump is always written and shows what was there.
void escapeBrokenText(Json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (!isValidUtf8(text)) value = escapeInvalidUtf8(text);
    } else if (value.is_array()) {
        for (Json& item : value) escapeBrokenText(item);
    } else if (value.is_object()) {
        // Values are mended in place, but a key cannot be changed inside an object. The object is
        // rebuilt only when one of its own keys is broken.
        bool keysValid = true;
        for (auto& [key, item] : value.items()) {
            escapeBrokenText(item);
            keysValid = keysValid && isValidUtf8(key);
        }
        if (keysValid) return;
        Json renamed = Json::object();
        for (auto& [key, item] : value.items()) renamed[escapeInvalidUtf8(key)] = std::move(item);
        value = std::move(renamed);
    }
}

}  // namespace

Json dumpWorld(World& world, const Json& settings) {
    Json out = Json::object();
    out["time"] = world.time();
    out["scene"] = Json{{"name", world.sceneName()}, {"index", world.sceneIndex()}};
    Json log = Json::array();
    for (auto& e : world.log().entries()) log.push_back(Json{{"level", toString(e.level)}, {"text", e.text}});
    out["log"] = std::move(log);
    out["settings"] = settings;

    Json objects = Json::array();
    const auto& layers = world.content().layerNames();
    for (auto& o : world.objects()) {
        Json entry = Json::object();
        entry["path"] = o->path();
        entry["active"] = o->activeInHierarchy();
        // The object's layer number must be a valid index into the content's layer names. A layer
        // with an empty name is written as its number instead.
        const std::string& layerName = layers[static_cast<size_t>(o->layer())];
        entry["layer"] = layerName.empty() ? Json(o->layer()) : Json(layerName);
        Vec3 p = o->transform().position();
        entry["position"] = Json::array({p.x, p.y});
        entry["rotation"] = o->transform().rotation();
        // Components may add entries of their own to the object; "components" is set afterwards,
        // so it holds the registered fields whatever they added.
        for (auto& c : o->components()) c->addToDump(entry);
        entry["components"] = dumpComponents(world, *o);
        objects.push_back(std::move(entry));
    }
    out["objects"] = std::move(objects);

    Json events = Json::array();
    for (auto& e : world.events()) events.push_back(Json{{"time", e.time}, {"kind", e.kind}, {"detail", e.detail}});
    out["events"] = std::move(events);
    escapeBrokenText(out);
    return out;
}

bool writeDumpFile(World& world, const Json& settings, const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << jsonText(dumpWorld(world, settings), 2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace quillo
