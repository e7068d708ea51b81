// Weak references to engine objects: a Ref reads as absent once its target is destroyed,
// so scene-configured references and static registrations never dangle.
#pragma once

#include <memory>

namespace quillo {

class Object;

// Shared by an object and every Ref to it; the object clears it when it goes away.
struct ObjectHandle {
    Object* target = nullptr;
};

// Base of SceneObject and Component: anything a Ref can point at.
class Object {
public:
    Object() : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { handle_->target = nullptr; }

    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }
    // False from the moment the object is actually destroyed (not merely scheduled).
    bool alive() const { return handle_->target != nullptr; }

protected:
    void detachHandle() { handle_->target = nullptr; }

private:
    std::shared_ptr<ObjectHandle> handle_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->handle() : nullptr) {}

    // A Ref is only ever made from a T, so the target is a T while it lives.
    T* get() const {
        if (!handle_ || !handle_->target) return nullptr;
        return static_cast<T*>(handle_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { handle_.reset(); }
    // Whether both were made from the same object, alive or not (or both from none);
    // cheaper than comparing targets, as no handle is read.
    bool sameTarget(const Ref& other) const { return handle_ == other.handle_; }
    // Whether it was made from an object at all, even one since destroyed.
    bool wasSet() const { return handle_ != nullptr; }

private:
    std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace quillo
