// What the type registry knows of a class: its fields (with readers and writers for scene
// files and dumps), its operations callable by name, and how to make one.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "core/json_fwd.h"

namespace quillo {

class Object;
class Component;
class ReadContext;
class WriteContext;

// Raised by readers when a value does not fit its field; the loader adds file and path.
struct FieldError {
    std::string message;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    // Stored fields come from scene files; properties are computed and only dumped or bound.
    bool stored = true;
    // Empty for a read-only property: nothing may write it.
    std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* self, WriteContext& ctx)> write;
    // Whether the value now is the one given, as `write` would put it.
    std::function<bool(const void* self, const Json& value, WriteContext& ctx)> writesAs;
};

inline bool writable(const FieldInfo& field) { return static_cast<bool>(field.read); }

// How a C++ field type reads from and writes to JSON (core/codec.h, and next to the types
// that bring their own).
template <class T>
struct Codec;

struct OperationInfo {
    std::string name;
    std::vector<std::string> parameterTypes;
    std::function<void(void* self, std::span<const Json> args, ReadContext& ctx)> call;
    // Reads the arguments as `call` would, without calling: FieldError when one does not fit.
    std::function<void(std::span<const Json> args, ReadContext& ctx)> checkArgs;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const std::string* nameOf(int value) const;
    const int* valueOf(std::string_view name) const;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;
    int kind = -1;  // kindIdOf<the class>()
    bool isRecord = false;  // a plain record, not something attached to a scene object
    std::function<std::unique_ptr<Component>()> create;     // empty for abstract kinds
    std::function<void*(Object*)> self;                      // this type's view of an object
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    bool isA(const TypeInfo& other) const;
    // Searches this type, then its bases.
    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view opName) const;
    // Fields of the bases first, in declared order; the pointer is the declaring type.
    void forEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const;
};

}  // namespace quillo
