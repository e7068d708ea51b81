// The type registry: each class registers once (fields under their game names, operations
// with parameter types, enumerations with value names). Scene reading and writing, callback
// lists, invoke-by-name, property references and the dump are all driven by it.
// Looking kinds up needs only this; registering them needs core/type_builder.h.
#pragma once

#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "core/kind_id.h"
#include "core/type_info.h"

namespace quillo {

template <class T>
class TypeBuilder;  // core/type_builder.h

// A registration the registry cannot honour (a name or class registered twice, a base not
// registered before the kinds built on it): raised at start-up, so the mistake cannot pass.
struct RegistryError : std::logic_error {
    using std::logic_error::logic_error;
};

class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;

    // A kind that can be attached to scene objects and made from scene files.
    template <class T>
    TypeBuilder<T> component(std::string name);
    // A kind that cannot be made on its own (a common base), still found by name.
    template <class T>
    TypeBuilder<T> abstract(std::string name);
    // A plain record carried in fields (e.g. a list of steps).
    template <class T>
    TypeBuilder<T> record(std::string name);

    template <class E>
    void enumeration(std::string name, std::initializer_list<std::pair<const char*, E>> values);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo* typeOf() const { return byKind(kindIdOf<T>()); }
    const TypeInfo* byKind(int kind) const {
        return kind >= 0 && static_cast<size_t>(kind) < byKind_.size() ? byKind_[static_cast<size_t>(kind)] : nullptr;
    }
    const EnumInfo* enumOf(std::type_index type) const;
    const std::deque<TypeInfo>& types() const { return types_; }

    std::unique_ptr<Component> create(const TypeInfo& type) const;

private:
    template <class T>
    friend class TypeBuilder;

    TypeInfo& add(std::string name, std::type_index cppType, int kind);
    [[noreturn]] static void refuseBase(const TypeInfo& type, const char* base);

    std::deque<TypeInfo> types_;  // stable addresses
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<const TypeInfo*> byKind_;  // indexed by kind id; null for unregistered classes
    std::deque<EnumInfo> enums_;
    std::unordered_map<std::type_index, const EnumInfo*> enumsByType_;
};

template <class E>
void Registry::enumeration(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    if (enumsByType_.count(typeid(E)))
        throw RegistryError("enumeration '" + name + "': its C++ type is registered already");
    for (const EnumInfo& other : enums_)
        if (other.name == name) throw RegistryError("enumeration '" + name + "' registered twice");
    EnumInfo& info = enums_.emplace_back();
    info.name = std::move(name);
    for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<int>(v));
    enumsByType_[typeid(E)] = &info;
}

}  // namespace quillo
