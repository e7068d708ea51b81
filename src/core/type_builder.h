// Registering a kind: the builder that lists its fields, properties and operations, with
// the field codecs they are read and written by. Only the files that register kinds read it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/codec.h"
#include "core/component.h"
#include "core/json.h"
#include "core/registry.h"

namespace quillo {

// Fills in the TypeInfo of one kind through chained calls. Each accessor is stored as a callable
// that takes the object as void*, so code that loads, writes or calls by name needs no knowledge
// of T. The builder holds only references, so the registry and the entry must outlive the chain of
// calls.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(Registry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>, "a registered base must be a base class");
        info_.base = registry_.typeOf<B>();
        // The base has to be registered before the derived kind, because it is looked up at this
        // moment and not when it is first used.
        if (!info_.base) Registry::refuseBase(info_, typeid(B).name());
        return *this;
    }

    // The lambdas hold the pointer to member by value, so they outlive the builder and serve any
    // T. Their self must be the address of the T itself: a static_cast from void* adjusts nothing,
    // and a pointer to another base of the object would reach the wrong memory.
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
        // The plain overload has just appended this entry, so back() is the right one; its write
        // and writesAs stay and only read is replaced.
        auto& f = info_.fields.back();
        f.read = [member, changed](void* self, const Json& v, ReadContext& ctx) {
            T& object = *static_cast<T*>(self);
            // If the read throws, changed is not called. After a read that succeeds it is called
            // even when the value is the same as before.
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
            // Read into a fresh value first, so a failed read never reaches set. Whatever the
            // codec leaves untouched arrives there as V's default.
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
        // Only write is filled in. Code that sets or compares fields by name must therefore check
        // that read or writesAs is present before calling it.
        f.write = [get](const void* self, WriteContext& ctx) {
            return Codec<V>::write(get(*static_cast<const T*>(self)), ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // The method's result is dropped by the wrapper, so a method that returns something can be
    // registered, but callers by name do not receive the value.
    template <class R, class... A>
    TypeBuilder& op(std::string name, R (T::*method)(A...)) {
        return addOp<A...>(std::move(name), [method](T& self, A... args) { (self.*method)(args...); });
    }
    // Pointers to const methods are a type of their own and need this second overload; both end in
    // addOp.
    template <class R, class... A>
    TypeBuilder& op(std::string name, R (T::*method)(A...) const) {
        return addOp<A...>(std::move(name), [method](T& self, A... args) { (self.*method)(args...); });
    }

private:
    template <class... A, class Fn>
    TypeBuilder& addOp(std::string name, Fn fn) {
        OperationInfo op;
        op.name = std::move(name);
        // Decayed types are used throughout: a const std::string& parameter is listed, read and
        // held as a plain std::string.
        op.parameterTypes = {Codec<std::decay_t<A>>::typeName()...};
        op.call = [fn](void* self, std::span<const Json> args, ReadContext& ctx) {
            // Must come before readArgs, which indexes args without a bounds check. Two parameters
            // called with one value raise "expects 2 argument(s), got 1".
            if (args.size() != sizeof...(A))
                throw FieldError{"expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                                 std::to_string(args.size())};
            // The tuple owns the values until the call returns, which gives reference parameters
            // something to bind to. All of them are read before fn runs, so a bad last argument
            // raises before the method has had any effect.
            std::tuple<std::decay_t<A>...> values;
            readArgs(args, values, ctx, std::index_sequence_for<A...>{});
            std::apply([&](auto&... v) { fn(*static_cast<T*>(self), v...); }, values);
        };
        // Reads the arguments as call does and throws the values away. No object is needed, so
        // arguments can be checked without running the operation; a codec's error passes on to the
        // caller.
        op.checkArgs = [](std::span<const Json> args, ReadContext& ctx) {
            if (args.size() != sizeof...(A)) return;  // the arity is reported apart
            std::tuple<std::decay_t<A>...> values;
            readArgs(args, values, ctx, std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    // The comma fold reads from left to right, so the first bad argument is the one that raises.
    // Without parameters the pack is empty and nothing is used, hence the attributes.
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
    // The cast yields the address of the T part, as the field and operation lambdas expect, or
    // null when the object is not a T.
    info.self = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    return TypeBuilder<T>(*this, info);
}

// Leaves create unset, since new T() would not compile for a class with pure virtual methods. Such
// a kind can still hold fields and operations and serve as a base.
template <class T>
TypeBuilder<T> Registry::abstract(std::string name) {
    TypeInfo& info = add(std::move(name), typeid(T), kindIdOf<T>());
    info.self = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    return TypeBuilder<T>(*this, info);
}

// Sets neither create nor self, so the accessors of a record have to be given the address of the T
// directly.
template <class T>
TypeBuilder<T> Registry::record(std::string name) {
    TypeInfo& info = add(std::move(name), typeid(T), kindIdOf<T>());
    info.isRecord = true;
    return TypeBuilder<T>(*this, info);
}

}  // namespace quillo
