// One event of the audio hub: an ordered list of subscribers, each a free function or a method
// of an engine object. A raise calls the list as it stood when the raise began; subscribers
// whose object is destroyed (or doomed to be, at the end of the frame) are skipped, and are
// dropped from the list at the next subscribe or unsubscribe.
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/component.h"
#include "core/ref.h"
#include "core/scene_object.h"

namespace quillo {

template <class... Args>
class HubSubscriber {
public:
    HubSubscriber(void (*function)(Args...)) : target_(std::make_shared<FunctionTarget>(function)) {}
    template <class T>
    HubSubscriber(T& owner, void (T::*method)(Args...)) : target_(std::make_shared<MethodTarget<T>>(owner, method)) {}

    // False once the owner is destroyed or its scene object is doomed.
    bool live() const { return target_->live(); }
    // False only once the owner is actually gone.
    bool exists() const { return target_->exists(); }
    void operator()(Args... args) const { target_->call(args...); }
    // The same function, or the same method of the same object.
    bool operator==(const HubSubscriber& other) const { return target_->same(*other.target_); }

private:
    struct Target {
        virtual ~Target() = default;
        virtual bool live() const = 0;
        virtual bool exists() const = 0;
        virtual void call(Args... args) const = 0;
        virtual bool same(const Target& other) const = 0;
    };
    struct FunctionTarget final : Target {
        explicit FunctionTarget(void (*f)(Args...)) : function(f) {}
        bool live() const override { return true; }
        bool exists() const override { return true; }
        void call(Args... args) const override { function(args...); }
        bool same(const Target& other) const override {
            auto* o = dynamic_cast<const FunctionTarget*>(&other);
            return o && o->function == function;
        }
        void (*function)(Args...);
    };
    template <class T>
    struct MethodTarget final : Target {
        MethodTarget(T& o, void (T::*m)(Args...)) : owner(&o), raw(&o), method(m) {}
        bool exists() const override { return owner.get() != nullptr; }
        bool live() const override {
            T* o = owner.get();
            if (!o) return false;
            if constexpr (std::is_base_of_v<Component, T>) return !o->sceneObject().destroyPending();
            else return true;
        }
        void call(Args... args) const override {
            if (T* o = owner.get()) (o->*method)(args...);
        }
        bool same(const Target& other) const override {
            auto* o = dynamic_cast<const MethodTarget*>(&other);
            return o && o->raw == raw && o->method == method;
        }
        Ref<T> owner;
        const T* raw;  // identity only, never followed: an object gone stays itself for unsubscribe
        void (T::*method)(Args...);
    };
    std::shared_ptr<const Target> target_;
};

template <class... Args>
class HubEvent {
public:
    using Subscriber = HubSubscriber<Args...>;

    // The same subscriber twice runs twice per raise.
    void subscribe(Subscriber subscriber) {
        auto next = std::make_shared<List>(withoutGone());
        next->push_back(std::move(subscriber));
        list_ = std::move(next);
    }
    // Removes the most recent subscription of `subscriber`; nothing when it has none.
    void unsubscribe(const Subscriber& subscriber) {
        auto next = std::make_shared<List>(withoutGone());
        auto found = std::find(next->rbegin(), next->rend(), subscriber);
        if (found != next->rend()) next->erase(std::next(found).base());
        list_ = std::move(next);
    }
    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;  // later (un)subscriptions leave this raise alone
        if (!snapshot) return;
        for (const Subscriber& s : *snapshot)
            if (s.live()) s(args...);
    }
    size_t size() const { return list_ ? list_->size() : 0; }
    void clear() { list_.reset(); }

private:
    using List = std::vector<Subscriber>;
    List withoutGone() const {
        List out;
        if (list_)
            for (const Subscriber& s : *list_)
                if (s.exists()) out.push_back(s);
        return out;
    }
    std::shared_ptr<const List> list_;
};

}  // namespace quillo
