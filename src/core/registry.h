// The type registry: each class registers once (fields under their game names, operations
// with parameter types, enumerations with value names). Scene reading and writing, callback
// lists, invoke-by-name, property references and the dump are all driven by it.
#pragma once

#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>

#include "core/component.h"
#include "core/kind_id.h"
#include "core/type_info.h"

namespace quillo {

template <class T>
class TypeBuilder;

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

}  // namespace quillo

#include "core/codec.h"

namespace quillo {

template <class T>
class TypeBuilder {
public:
    TypeBuilder(Registry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>, "a registered base must be a base class");
        info_.base = registry_.typeOf<B>();
        if (!info_.base) Registry::refuseBase(info_, typeid(B).name());
        return *this;
    }

    template <class F>
    TypeBuilder& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = Codec<F>::typeName();
        f.read = [member](void* self, const Json& v, ReadContext& ctx) {
            Codec<F>::read(v, static_cast<T*>(self)->*member, ctx);
        };
        f.write = [member](const void* self, WriteContext& ctx) {
            return Codec<F>::write(static_cast<const T*>(self)->*member, ctx);
        };
        f.writesAs = [member](const void* self, const Json& value, WriteContext& ctx) {
            return quillo::writesAs(static_cast<const T*>(self)->*member, value, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A stored field whose owner hears of every write made through the registry (scene
    // loading, bindings, scripted calls), to pass the new value on, as the physics
    // components do. References are resolved after the call, but before the next frame.
    template <class F>
    TypeBuilder& field(std::string name, F T::*member, void (T::*changed)()) {
        field(name, member);
        auto& f = info_.fields.back();
        f.read = [member, changed](void* self, const Json& v, ReadContext& ctx) {
            T& object = *static_cast<T*>(self);
            Codec<F>::read(v, object.*member, ctx);
            (object.*changed)();
        };
        return *this;
    }

    // A computed value: dumped and bindable, not stored in scene files.
    template <class Getter, class Setter>
    TypeBuilder& property(std::string name, Getter get, Setter set) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = Codec<V>::typeName();
        f.stored = false;
        f.read = [set](void* self, const Json& v, ReadContext& ctx) {
            V value{};
            Codec<V>::read(v, value, ctx);
            set(*static_cast<T*>(self), value);
        };
        f.write = [get](const void* self, WriteContext& ctx) {
            return Codec<V>::write(get(*static_cast<const T*>(self)), ctx);
        };
        f.writesAs = [get](const void* self, const Json& value, WriteContext& ctx) {
            return quillo::writesAs(get(*static_cast<const T*>(self)), value, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A computed value that is dumped and bound but that nothing writes: content that names
    // it is refused.
    template <class Getter>
    TypeBuilder& readOnly(std::string name, Getter get) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = Codec<V>::typeName();
        f.stored = false;
        f.write = [get](const void* self, WriteContext& ctx) {
            return Codec<V>::write(get(*static_cast<const T*>(self)), ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& op(std::string name, R (T::*method)(A...)) {
        return addOp<A...>(std::move(name), [method](T& self, A... args) { (self.*method)(args...); });
    }
    template <class R, class... A>
    TypeBuilder& op(std::string name, R (T::*method)(A...) const) {
        return addOp<A...>(std::move(name), [method](T& self, A... args) { (self.*method)(args...); });
    }

private:
    template <class... A, class Fn>
    TypeBuilder& addOp(std::string name, Fn fn) {
        OperationInfo op;
        op.name = std::move(name);
        op.parameterTypes = {Codec<std::decay_t<A>>::typeName()...};
        op.call = [fn](void* self, std::span<const Json> args, ReadContext& ctx) {
            if (args.size() != sizeof...(A))
                throw FieldError{"expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                                 std::to_string(args.size())};
            std::tuple<std::decay_t<A>...> values;
            readArgs(args, values, ctx, std::index_sequence_for<A...>{});
            std::apply([&](auto&... v) { fn(*static_cast<T*>(self), v...); }, values);
        };
        op.checkArgs = [](std::span<const Json> args, ReadContext& ctx) {
            if (args.size() != sizeof...(A)) return;  // the arity is reported apart
            std::tuple<std::decay_t<A>...> values;
            readArgs(args, values, ctx, std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    template <class Tuple, size_t... I>
    static void readArgs([[maybe_unused]] std::span<const Json> args, [[maybe_unused]] Tuple& values,
                         [[maybe_unused]] ReadContext& ctx, std::index_sequence<I...>) {
        (Codec<std::tuple_element_t<I, Tuple>>::read(args[I], std::get<I>(values), ctx), ...);
    }

    Registry& registry_;
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> Registry::component(std::string name) {
    TypeInfo& info = add(std::move(name), typeid(T), kindIdOf<T>());
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.self = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    return TypeBuilder<T>(*this, info);
}

template <class T>
TypeBuilder<T> Registry::abstract(std::string name) {
    TypeInfo& info = add(std::move(name), typeid(T), kindIdOf<T>());
    info.self = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    return TypeBuilder<T>(*this, info);
}

template <class T>
TypeBuilder<T> Registry::record(std::string name) {
    TypeInfo& info = add(std::move(name), typeid(T), kindIdOf<T>());
    info.isRecord = true;
    return TypeBuilder<T>(*this, info);
}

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
