/*
 * Holds the registered types and converts field values between JSON and C++. Registry::add enters
 * a type under its name, its C++ class and its kind, and all three indexes point at the same
 * TypeInfo in types_. The codecs check a JSON value before converting it and throw FieldError when
 * it does not fit, while mistakes in registering types throw RegistryError.
 */
#include "core/registry.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/codec.h"
#include "core/scene_object.h"

namespace quillo {

TypeInfo& Registry::add(std::string name, std::type_index cppType, int kind) {
    // Both duplicate checks come before any change, so a refused type leaves the registry as it
    // was.
    if (byName_.count(name)) throw RegistryError("type '" + name + "' registered twice");
    if (auto it = byType_.find(cppType); it != byType_.end())
        throw RegistryError("type '" + name + "': its C++ class is registered already, as '" + it->second->name + "'");
    // The indexes and the returned reference point into types_, so that container must not move
    // its elements as it grows.
    TypeInfo& info = types_.emplace_back();
    info.name = std::move(name);
    info.cppType = cppType;
    info.kind = kind;
    // The kind is used directly as an index and must not be negative. Gaps are filled with null:
    // if kind 3 comes first, the list grows to 4 and entries 0 to 2 stay null.
    if (byKind_.size() <= static_cast<size_t>(kind)) byKind_.resize(static_cast<size_t>(kind) + 1, nullptr);
    byKind_[static_cast<size_t>(kind)] = &info;
    byName_[info.name] = &info;
    byType_[cppType] = &info;
    return info;
}

void Registry::refuseBase(const TypeInfo& type, const char* base) {
    throw RegistryError("type '" + type.name + "': its base (C++ " + base +
                        ") is not registered; register a base before the kinds built on it");
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::enumOf(std::type_index type) const {
    auto it = enumsByType_.find(type);
    return it == enumsByType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::create(const TypeInfo& type) const {
    // A type without a factory gives null, which the caller has to expect.
    if (!type.create) return nullptr;
    return type.create();
}

Json WriteContext::notFinite() { return nullptr; }

// A scene object is written as its path alone. A component also needs its type, since the path is
// that of the object it sits on.
Json WriteContext::refNode(const Object* target) {
    if (!target) return nullptr;
    if (auto* obj = dynamic_cast<const SceneObject*>(target)) return obj->path();
    if (auto* c = dynamic_cast<const Component*>(target)) {
        Json node = Json::object();
        node["path"] = c->sceneObject().path();
        node["type"] = c->type() ? c->type()->name : "?";
        return node;
    }
    return nullptr;
}

namespace codec_detail {

std::string describe(const Json& v) {
    std::string text = jsonText(v);
    // Keeps error messages short: a text over 40 bytes is cut to 37 plus three dots, 40 again.
    if (text.size() > 40) {
        text.resize(37);
        text += "...";
    }
    return text;
}

void mismatch(const char* expected, const Json& v) {
    throw FieldError{std::string("expected ") + expected + ", got " + describe(v)};
}

float readFloat(const Json& v, const char* what) {
    if (!v.is_number()) mismatch(what, v);
    const double d = v.get<double>();
    // The negated form also refuses NaN, for which the comparison is false; 1e39 is refused as too
    // large.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        throw FieldError{jsonText(v) + " does not fit a float"};
    return static_cast<float>(d);
}

float readFloatArray(const Json& v, size_t index, const char* what) {
    // Checked here as well so that the message shows the whole list, not just the wrong element.
    // The caller makes sure that index is within it.
    if (!v[index].is_number()) mismatch(what, v);
    return readFloat(v[index], what);
}

const EnumInfo& enumInfo(const Registry& r, std::type_index t) {
    const EnumInfo* e = r.enumOf(t);
    if (!e) throw FieldError{std::string("enumeration not registered: ") + t.name()};
    return *e;
}

std::string enumValueList(const EnumInfo& e) {
    std::string out;
    // Builds, for example, " (values: Off 0, On 1)", ready to be appended to a message.
    for (auto& [name, value] : e.values) out += (out.empty() ? "" : ", ") + name + " " + std::to_string(value);
    return " (values: " + out + ")";
}

const TypeInfo& recordInfo(const Registry& r, std::type_index t) {
    const TypeInfo* info = r.find(t);
    if (!info) throw FieldError{std::string("record type not registered: ") + t.name()};
    return *info;
}

// Sets the fields that v names and leaves the others at their current values. A fault stops the
// loop, but fields read before it stay changed.
void readRecord(const TypeInfo& info, void* self, const Json& v, ReadContext& ctx) {
    if (!v.is_object()) mismatch(("a " + info.name + " object").c_str(), v);
    for (auto& [key, value] : v.items()) {
        const FieldInfo* f = info.field(key);
        // Tested before the unknown-field check so that a read-only field gets its own message.
        if (f && !writable(*f)) throw FieldError{"'" + key + "' of " + info.name + " is read-only"};
        if (!f || !f->stored) throw FieldError{"unknown field '" + key + "' of " + info.name};
        try {
            f->read(self, value, ctx);
        } catch (FieldError& e) {
            // Each level of nesting puts its key in front, so a fault deep inside reads like
            // "outer: inner: expected ...".
            throw FieldError{key + ": " + e.message};
        }
    }
}

Json writeRecord(const TypeInfo& info, const void* self, WriteContext& ctx) {
    Json out = Json::object();
    for (auto& f : info.fields) out[f.name] = f.write(self, ctx);
    return out;
}

}  // namespace codec_detail

// Turns two hex digits into 0 to 1: "80" is 128, giving about 0.502. The caller has already
// checked the digits.
static float hexByte(const std::string& s, size_t at) {
    return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
}

void Codec<Color>::read(const Json& v, Color& out, ReadContext&) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // The length is tested before s[0] is read, and the digit search starts after the '#'.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) codec_detail::mismatch("\"#rrggbb\" or \"#rrggbbaa\"", v);
        out = {hexByte(s, 1), hexByte(s, 3), hexByte(s, 5), s.size() == 9 ? hexByte(s, 7) : 1.0f};
        return;
    }
    // Three numbers mean an opaque colour. List values are not limited to 0 to 1.
    if (!v.is_array() || v.size() < 3 || v.size() > 4) codec_detail::mismatch("[r, g, b, a] or \"#rrggbb\"", v);
    out = {codec_detail::readFloatArray(v, 0, "[r, g, b, a]"), codec_detail::readFloatArray(v, 1, "[r, g, b, a]"),
           codec_detail::readFloatArray(v, 2, "[r, g, b, a]"),
           v.size() == 4 ? codec_detail::readFloatArray(v, 3, "[r, g, b, a]") : 1.0f};
}

void Codec<LayerMask>::read(const Json& v, LayerMask& out, ReadContext& ctx) {
    if (v.is_number_unsigned() || v.is_number_integer()) {
        // -1 is refused, while 4294967295 is accepted and sets the low 32 bits.
        if (v.is_number_unsigned() ? v.get<unsigned long long>() > 0xFFFFFFFFull : v.get<long long>() < 0)
            throw FieldError{"a layer mask is a number from 0 to 4294967295, not " + jsonText(v)};
        out.bits = static_cast<unsigned>(v.get<unsigned long long>());
        return;
    }
    if (!v.is_array()) codec_detail::mismatch("a layer mask number or a list of layer names", v);
    out.bits = 0;
    for (auto& name : v) {
        if (!name.is_string()) codec_detail::mismatch("a layer name", name);
        // Layers 0 and 3 give 1 | 8 = 9; repeated names change nothing, and an empty list leaves
        // 0. The index must be below the bit width of unsigned for the shift to be defined.
        out.bits |= 1u << ctx.layerIndex(name.get<std::string>());
    }
}

}  // namespace quillo
