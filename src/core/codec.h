// Field codecs: how each C++ field type reads from and writes to JSON, for the files that
// register kinds (type_builder.h) or read fields; new field types add a Codec
// specialisation next to their definition.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/asset_ref.h"
#include "core/contexts.h"
#include "core/json.h"
#include "core/math.h"
#include "core/ref.h"

namespace quillo {

class SceneObject;

namespace codec_detail {
std::string describe(const Json& v);
// Being noreturn, it lets the readers below use it as a guard and go on as if the value had the
// right form.
[[noreturn]] void mismatch(const char* expected, const Json& v);
// A number that fits a float (finite, within its range); FieldError otherwise.
float readFloat(const Json& v, const char* what);
float readFloatArray(const Json& v, size_t index, const char* what);
const EnumInfo& enumInfo(const Registry& r, std::type_index t);
// " (values: A 0, B 1, ...)"
std::string enumValueList(const EnumInfo& e);
const TypeInfo& recordInfo(const Registry& r, std::type_index t);
// The type is erased here: self must point to an object of exactly the type that info describes,
// which the Codec template ensures by looking up typeid(T) for the same T.
void readRecord(const TypeInfo& info, void* self, const Json& v, ReadContext& ctx);
Json writeRecord(const TypeInfo& info, const void* self, WriteContext& ctx);
const TypeInfo* findType(const Registry& r, std::type_index t);
}  // namespace codec_detail

// Enumerations (by value name or number) and registered records (as JSON objects).
template <class T>
struct Codec {
    static std::string typeName() {
        if constexpr (std::is_enum_v<T>) return "enum";
        else return "record";
    }
    static void read(const Json& v, T& out, ReadContext& ctx) {
        // The branch must be chosen at compile time, since the casts to and from int would not
        // compile for a record.
        if constexpr (std::is_enum_v<T>) {
            const EnumInfo& e = codec_detail::enumInfo(ctx.registry(), typeid(T));
            if (v.is_string()) {
                const int* value = e.valueOf(v.get<std::string>());
                if (!value) throw FieldError{"'" + v.get<std::string>() + "' is not a value of " + e.name};
                out = static_cast<T>(*value);
            } else if (v.is_number_integer()) {
                // Read wide so the range test comes before narrowing: 4294967296 cast straight to
                // int would become 0 and could pass for the value numbered 0.
                const long long n = v.get<long long>();
                // a number outside the values would run code paths no value leads to
                if (n < INT_MIN || n > INT_MAX || !e.nameOf(static_cast<int>(n)))
                    throw FieldError{jsonText(v) + " is not a value of " + e.name + codec_detail::enumValueList(e)};
                // Assigned only after the checks, so a refused value leaves the field as it was.
                out = static_cast<T>(n);
            } else {
                codec_detail::mismatch("an enumeration value name", v);
            }
        } else {
            codec_detail::readRecord(codec_detail::recordInfo(ctx.registry(), typeid(T)), &out, v, ctx);
        }
    }
    static Json write(const T& value, WriteContext& ctx) {
        if constexpr (std::is_enum_v<T>) {
            const EnumInfo& e = codec_detail::enumInfo(ctx.registry(), typeid(T));
            // A value without a registered name is still written, as its number, although read
            // takes only numbers that have a name.
            if (auto* n = e.nameOf(static_cast<int>(value))) return *n;
            return static_cast<int>(value);
        } else {
            return codec_detail::writeRecord(codec_detail::recordInfo(ctx.registry(), typeid(T)), &value, ctx);
        }
    }
};

template <>
struct Codec<bool> {
    static std::string typeName() { return "bool"; }
    static void read(const Json& v, bool& out, ReadContext&) {
        // There is no conversion: 0, 1 and "true" are refused.
        if (!v.is_boolean()) codec_detail::mismatch("true or false", v);
        out = v.get<bool>();
    }
    static Json write(bool value, WriteContext&) { return value; }
};

template <>
struct Codec<int> {
    static std::string typeName() { return "int"; }
    static void read(const Json& v, int& out, ReadContext&) {
        // The JSON type decides, not the value: 3 is accepted, while 3.0 is parsed as a
        // floating-point number and refused.
        if (!v.is_number_integer()) codec_detail::mismatch("an integer", v);
        auto n = v.get<long long>();
        // Tested before the cast, which would otherwise change the value: 2147483647 passes and
        // 2147483648 is refused.
        if (n < INT_MIN || n > INT_MAX) throw FieldError{"integer out of 32-bit range"};
        out = static_cast<int>(n);
    }
    static Json write(int value, WriteContext&) { return value; }
};

template <>
struct Codec<float> {
    static std::string typeName() { return "float"; }
    static void read(const Json& v, float& out, ReadContext&) { out = codec_detail::readFloat(v, "a number"); }
    static Json write(float value, WriteContext& ctx) {
        // JSON has no NaN or infinity, so what stands for such a value is left to the context.
        if (!std::isfinite(value)) return ctx.notFinite();
        return value;
    }
};

template <>
struct Codec<double> {
    static std::string typeName() { return "double"; }
    static void read(const Json& v, double& out, ReadContext&) {
        // Whole numbers count too, so 3 reads as 3.0. No range test is needed as for float,
        // because nothing is narrowed to a smaller type.
        if (!v.is_number()) codec_detail::mismatch("a number", v);
        out = v.get<double>();
    }
    static Json write(double value, WriteContext& ctx) {
        if (!std::isfinite(value)) return ctx.notFinite();
        return value;
    }
};

template <>
struct Codec<std::string> {
    static std::string typeName() { return "string"; }
    static void read(const Json& v, std::string& out, ReadContext&) {
        // Null is refused here, unlike in an asset reference, where it means no name.
        if (!v.is_string()) codec_detail::mismatch("a string", v);
        out = v.get<std::string>();
    }
    static Json write(const std::string& value, WriteContext&) { return value; }
};

template <>
struct Codec<Vec2> {
    static std::string typeName() { return "vec2"; }
    static void read(const Json& v, Vec2& out, ReadContext&) {
        if (!v.is_array() || v.size() != 2) codec_detail::mismatch("[x, y]", v);
        out = {codec_detail::readFloatArray(v, 0, "[x, y]"), codec_detail::readFloatArray(v, 1, "[x, y]")};
    }
    static Json write(Vec2 value, WriteContext&) { return Json::array({value.x, value.y}); }
};

template <>
struct Codec<Vec3> {
    static std::string typeName() { return "vec3"; }
    static void read(const Json& v, Vec3& out, ReadContext&) {
        // Two numbers leave z at 0: [3, 4] reads as (3, 4, 0). It is then written as [3, 4, 0],
        // since write gives all three components.
        if (!v.is_array() || v.size() < 2 || v.size() > 3) codec_detail::mismatch("[x, y] or [x, y, z]", v);
        out = {codec_detail::readFloatArray(v, 0, "[x, y, z]"), codec_detail::readFloatArray(v, 1, "[x, y, z]"),
               v.size() == 3 ? codec_detail::readFloatArray(v, 2, "[x, y, z]") : 0.0f};
    }
    static Json write(Vec3 value, WriteContext&) { return Json::array({value.x, value.y, value.z}); }
};

template <>
struct Codec<Color> {
    static std::string typeName() { return "color"; }
    static void read(const Json& v, Color& out, ReadContext& ctx);  // [r,g,b(,a)] or "#rrggbb(aa)"
    // Writes four numbers whichever form was read, so a "#rrggbb" text does not come back as text.
    static Json write(Color value, WriteContext&) { return Json::array({value.r, value.g, value.b, value.a}); }
};

template <>
struct Codec<LayerMask> {
    static std::string typeName() { return "layer mask"; }
    static void read(const Json& v, LayerMask& out, ReadContext& ctx);  // bits or [layer names]
    // Writes the number even when the mask was read from layer names.
    static Json write(LayerMask value, WriteContext&) { return value.bits; }
};

template <class Kind>
struct Codec<AssetRef<Kind>> {
    static std::string typeName() { return std::string(Kind::kind) + " asset"; }
    static void read(const Json& v, AssetRef<Kind>& out, ReadContext& ctx) {
        // Null and the empty string both mean no asset: neither is checked against the catalogue,
        // and both are written back as null.
        if (v.is_null()) {
            out.name.clear();
            return;
        }
        if (!v.is_string()) codec_detail::mismatch("an asset name", v);
        out.name = v.get<std::string>();
        if (!out.name.empty()) ctx.checkAsset(Kind::kind, out.name);
    }
    static Json write(const AssetRef<Kind>& value, WriteContext&) {
        return value.name.empty() ? Json(nullptr) : Json(value.name);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string typeName() { return "list of " + Codec<T>::typeName(); }
    static void read(const Json& v, std::vector<T>& out, ReadContext& ctx) {
        if (!v.is_array()) codec_detail::mismatch("a list", v);
        // Emptied first so that the elements are made anew and nothing from the earlier contents
        // can show through where a reader leaves part of an element alone.
        out.clear();
        out.resize(v.size());  // sized first: deferred reference fixups keep element addresses
        for (size_t i = 0; i < v.size(); ++i) {
            // Each list level puts its index in front, counting from 0: a bad value in [[1], [2],
            // ["x"]] read as lists of integers is reported as "item 2: item 0: ...". Elements must
            // bind to T&, so a std::vector<bool> does not compile here.
            try {
                Codec<T>::read(v[i], out[i], ctx);
            } catch (FieldError& e) {
                throw FieldError{"item " + std::to_string(i) + ": " + e.message};
            }
        }
    }
    static Json write(const std::vector<T>& value, WriteContext& ctx) {
        Json a = Json::array();
        for (auto& item : value) a.push_back(Codec<T>::write(item, ctx));
        return a;
    }
};

namespace codec_detail {
// Dependent on O so that SceneObject need only be complete where a reference is read.
template <class T, class O>
Object* pick(O& o) {
    // A reference to a scene object takes the object itself; for another T the object's component
    // of that type stands in. The template keyword is needed because o has a dependent type.
    if constexpr (std::is_same_v<T, O>) return static_cast<Object*>(&o);
    else return o.template getComponent<T>();
}
}  // namespace codec_detail

template <class T>
RefKind refKindFor() {
    // The kind tells the context, which knows nothing of T, how to find a target: pickDefault
    // turns a scene object into the wanted target, and accepts tests a candidate's dynamic type.
    // Null fails accepts, since the cast of null is null.
    RefKind kind;
    kind.wantsObject = std::is_same_v<T, SceneObject>;
    kind.pickDefault = [](auto& o) -> Object* { return codec_detail::pick<T>(o); };
    kind.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
    return kind;
}

template <class T>
struct Codec<Ref<T>> {
    static std::string typeName() { return "reference"; }
    static void read(const Json& v, Ref<T>& out, ReadContext& ctx) {
        // Cleared before the null test, so an explicit null removes an earlier target and the
        // reference stays empty until it is resolved.
        out.reset();
        if (v.is_null()) return;
        // The callback keeps the address of the field, so whatever holds the reference must not
        // move or be destroyed before the context has run it. A target of another type leaves the
        // reference empty.
        ctx.resolve(v, refKindFor<T>(), [&out](Object* target) { out = Ref<T>(dynamic_cast<T*>(target)); });
    }
    static Json write(const Ref<T>& value, WriteContext& ctx) { return ctx.refNode(value.get()); }
};

// Whether `value` would be written as `json`, without building the JSON where that would
// allocate (strings, enumeration names): bindings ask it every frame.
template <class T>
bool writesAs(const T& value, const Json& json, WriteContext& ctx) {
    if constexpr (std::is_same_v<T, std::string>) {
        // The type is tested first because get_ref throws when the JSON value is not a string.
        return json.is_string() && json.get_ref<const std::string&>() == value;
    } else if constexpr (std::is_enum_v<T>) {
        const std::string* name = codec_detail::enumInfo(ctx.registry(), typeid(T)).nameOf(static_cast<int>(value));
        if (name) return json.is_string() && json.get_ref<const std::string&>() == *name;
        // Reached for a value without a name, which write turns into a number, so no string is
        // built.
        return Codec<T>::write(value, ctx) == json;
    } else {
        // Compares with exactly the form write chooses, not with the other forms read accepts: a
        // Vec3 of (3, 4, 0) matches [3, 4, 0] but not [3, 4].
        return Codec<T>::write(value, ctx) == json;
    }
}

}  // namespace quillo
