/*
 * Keeps an object's active state, path lookup and component ownership, and turns changes of
 * activity into component callbacks. While live_ is false, switching an object or adding
 * components only stores state. Once it is live, setActive and addComponent hand over to the
 * world's refreshActivity, whereas setEnabled compares with lastActive_ itself and calls
 * onActivityChanged. A behaviour answers that call with onEnable or onDisable and may queue itself
 * for its start, while its routines and delayed calls are forwarded to the world.
 */
#include "core/scene_object.h"

#include "core/behaviour.h"
#include "core/log.h"
#include "core/world.h"

namespace quillo {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), registry_(world.registry()), name_(std::move(name)), transform_(*this) {}

void SceneObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    world_.noteStructureChange();
}

SceneObject::~SceneObject() {
    // Components go first so their destructors can still reach this object.
    while (!components_.empty()) components_.pop_back();
    detachHandle();
}

bool SceneObject::activeInHierarchy() const {
    // Asked for every component every frame; the walk up is redone only after some object
    // was switched or moved to another parent.
    uint64_t structure = world_.structureRevision(), activity = world_.activityRevision_;
    // Both stamps must match: structure alone would miss a setActive call, activity alone a change
    // of parent. They start at ~0 so that a new object does not take its initial true for a
    // computed answer.
    if (activeForStructure_ == structure && activeForActivity_ == activity) return activeInHierarchy_;
    bool active = true;
    for (const SceneObject* o = this; o && active; o = o->transform_.parent()) active = o->active_;
    activeInHierarchy_ = active;
    activeForStructure_ = structure;
    activeForActivity_ = activity;
    return active;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // Must rise before refreshActivity, or activeInHierarchy could still return the answer cached
    // before the switch, here and for the objects below.
    ++world_.activityRevision_;
    if (live_) world_.refreshActivity(*this);
}

std::string SceneObject::path() const {
    std::string out = name_;
    for (const SceneObject* p = transform_.parent(); p; p = p->transform_.parent()) out = p->name_ + "/" + out;
    return out;
}

// For "A/B" each child named A is searched for B in turn, so a first A without a B does not hide a
// second one that has it. A trailing slash leaves an empty rest, so "A/" finds the same object as
// "A".
SceneObject* SceneObject::findChild(std::string_view relativePath) const {
    if (relativePath.empty() || relativePath == ".") return const_cast<SceneObject*>(this);
    auto slash = relativePath.find('/');
    std::string_view head = relativePath.substr(0, slash);
    for (auto* child : transform_.children()) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child;
        if (auto* found = child->findChild(relativePath.substr(slash + 1))) return found;
    }
    return nullptr;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component& c = *component;
    c.owner_ = this;
    // Made with `new T` for a registered T: still listed by kind.
    c.type_ = type ? type : world_.registry().find(std::type_index(typeid(c)));
    c.sequence_ = world_.nextComponentSequence_++;
    // Moves only the pointer, so c stays valid even when the vector grows.
    components_.push_back(std::move(component));
    if (live_) world_.refreshActivity(*this);
    return c;
}

// --- Component ----------------------------------------------------------------------------

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && owner_->live_ && attached_) {
        bool active = isActiveAndEnabled();
        if (active != lastActive_) {
            // Recorded before the callback, so that a setEnabled call made inside it compares with
            // the new state.
            lastActive_ = active;
            onActivityChanged(active);
        }
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->live_ && !owner_->destroyPending_ && owner_->activeInHierarchy();
}

// --- Behaviour ----------------------------------------------------------------------------

void Behaviour::onActivityChanged(bool active) {
    if (active) {
        onEnable();
        // The two flags keep a behaviour that is switched off and on again before its start from
        // being queued twice.
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            world().pendingStart_.push_back(this);
        }
    } else {
        onDisable();
    }
}

void Behaviour::startRoutine(Routine routine) { world().scheduler().start(*this, std::move(routine)); }
void Behaviour::stopAllRoutines() { world().scheduler().stopAll(*this); }
void Behaviour::invoke(const std::string& operation, float delaySeconds) {
    world().invoke(*this, operation, delaySeconds);
}
void Behaviour::cancelInvoke(const std::string& operation) { world().cancelInvoke(*this, &operation); }
void Behaviour::cancelInvoke() { world().cancelInvoke(*this, nullptr); }
bool Behaviour::isInvoking(const std::string& operation) const { return world().isInvoking(*this, operation); }
Log& Behaviour::log() const { return world().log(); }

}  // namespace quillo
