/*
 * Runs the frame loop and carries scene objects and their components from staging through attach,
 * create, start and update to detach and release. A frame moves the clock, lets systems take
 * input, runs fixed physics steps, then frame hooks, routines, delayed calls, queued destroys and
 * a requested scene load, and renders last. Hooks may add or destroy behaviours during a walk, so
 * the behaviour lists are walked by index and a destroyed entry becomes null until a later sweep.
 * Lists of live components per kind follow attach and detach, and answer type queries.
 */
#include "core/world.h"

#include <algorithm>

#include "core/behaviour.h"
#include "core/callback_list.h"
#include "core/content.h"
#include "core/json.h"
#include "core/scene_loader.h"
#include "core/world_event.h"

namespace quillo {

World::World(const Registry& registry, const Content& content, Log& log)
    : registry_(registry), content_(content), log_(log) {
    scheduler_.setClock(0, 0);
}

// Systems are popped from the back once the objects are gone; clearing the vector would leave
// their order of destruction unspecified.
World::~World() {
    // Everything goes, persistent objects included, with the usual hooks.
    std::vector<SceneObject*> rootsNow = roots();
    for (auto* r : rootsNow) destroyNow(*r);
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();
}

// --- frame -------------------------------------------------------------------------------

void World::own(std::unique_ptr<WorldSystem> system) {
    // Landing behind equal entries keeps systems of the same order in the sequence they were
    // added; lower_bound would reverse them.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system->frameOrder(),
                               [](int order, const WorldSystem* s) { return order < s->frameOrder(); });
    systems_.insert(at, system.get());
    ownedSystems_.push_back(std::move(system));
}

void World::step(double realDelta) {
    ++frame_;
    realDelta_ = static_cast<float>(realDelta);
    // The cap comes before the time scale and limits how many physics steps a long stall can
    // demand: a 2 s delta at scale 0.5 moves the game by about 0.167 s. realDelta_ keeps the
    // uncapped value.
    gameDelta_ = static_cast<float>(std::min(realDelta, static_cast<double>(kMaxFrameDelta)) * timeScale_);
    clock_ += gameDelta_;
    scheduler_.setClock(clock_, frame_);

    for (auto* s : systems_) s->processInput(*this);

    accumulator_ += gameDelta_;
    // What is left over waits for the next frame: from an empty accumulator, 0.05 s gives two
    // steps of 0.02 and keeps 0.01. The small tolerance lets a step run when rounding leaves the
    // sum just short.
    while (accumulator_ + 1e-9 >= kPhysicsStep) {
        accumulator_ -= kPhysicsStep;
        // Repeated before each step because the hook loop skips behaviours that have not started;
        // one queued during a step can then join the next.
        startPending();
        inPhysics_ = true;
        // The count is taken once, so behaviours added by a hook wait for the next pass. Indexing
        // stays valid if the vector reallocates, where an iterator would not.
        for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->hasPhysicsHook_ && b->started_ && b->isActiveAndEnabled()) b->onPhysicsStep();
        }
        for (auto* s : systems_) s->stepPhysics(*this, kPhysicsStep);
        inPhysics_ = false;
    }

    startPending();
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->hasFrameHook_ && b->started_ && b->isActiveAndEnabled()) b->onFrame();
    }

    // Routines and delayed calls may queue destroys or request a scene, so those are handled after
    // them and before rendering, which sees the outcome in the same frame.
    scheduler_.update(clock_, frame_);
    runDelayedCalls();
    flushDestroys();
    performPendingLoad();

    for (auto* s : systems_) s->renderFrame(*this);
}

void World::startPending() {
    // The size is read again on each turn, so a behaviour queued by another's onStart is started
    // in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b) continue;
        // Slot and flag are cleared before the checks, so a behaviour found inactive leaves the
        // queue unstarted and has to be queued again to start later.
        pendingStart_[i] = nullptr;
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->onStart();
    }
    pendingStart_.clear();
}

void World::runOverlayHooks(Overlay& overlay) {
    // The hook flag first: a menu has a hundred behaviours and one or two overlay hooks.
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->hasOverlayHook_ && b->started_ && b->isActiveAndEnabled()) b->onOverlay(overlay);
    }
}

// --- objects -----------------------------------------------------------------------------

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& obj = *owned;
    // The object is parented while live_ is still false, when refreshActivity would return without
    // doing anything.
    if (parent) obj.transform().setParent(parent, false);
    obj.live_ = true;
    obj.order_ = nextObjectOrder_++;
    objects_.push_back(std::move(owned));
    return obj;
}

SceneObject* World::instantiate(const std::string& templateName, SceneObject* parent) {
    StagedScene staged = buildTemplate(*this, templateName);
    if (!staged.ok() || staged.objects.empty()) {
        for (auto& f : staged.faults) log_.error(f.text());
        return nullptr;
    }
    SceneObject* root = staged.objects.front().get();
    if (parent) root->transform().setParent(parent, false);
    adopt(std::move(staged.objects));
    return root;
}

Component* World::addComponent(SceneObject& object, const TypeInfo& type) {
    auto c = registry_.create(type);
    if (!c) return nullptr;
    return &object.addComponent(std::move(c), &type);
}

void World::adopt(std::vector<std::unique_ptr<SceneObject>> staged) {
    std::vector<SceneObject*> added;
    // The whole batch is live, numbered and in objects_ before the first component attaches, so
    // lookups made from hooks can find objects later in the batch.
    for (auto& o : staged) {
        o->live_ = true;
        o->order_ = nextObjectOrder_++;
        added.push_back(o.get());
        objects_.push_back(std::move(o));
    }
    // Every engine component is attached before any behaviour is created, so creation hooks
    // may use bodies and renderers of objects later in the file.
    for (auto* o : added)
        for (auto& c : o->components_)
            if (!c->attached_) attach(*c);
    for (auto* o : added)
        if (!o->transform().parent() && o->alive()) refreshActivity(*o);
}

void World::attach(Component& c) {
    // Marked and listed before onAttached, so a type query from that hook already counts this
    // component and a nested refreshActivity does not attach it twice.
    c.attached_ = true;
    list(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours_.push_back(b);
    c.onAttached();
}

namespace {

// Orders by object, then by component sequence within the object. Both list and unlist search with
// it, so neither key may change while a component is listed; adopt therefore numbers objects
// before attaching.
bool listedBefore(const Component* a, const Component* b) {
    uint64_t oa = a->sceneObject().listOrder(), ob = b->sceneObject().listOrder();
    return oa != ob ? oa < ob : a->listSequence() < b->listSequence();
}

}  // namespace

void World::list(Component& c) {
    // A component without a type fits no kind list, so it is only counted. While the count is
    // above zero, listed gives no answer and forEach walks the objects instead.
    if (!c.type_) {
        ++unlistedLive_;
        return;
    }
    for (const TypeInfo* t = c.type_; t; t = t->base) {
        if (t->kind < 0) continue;
        auto kind = static_cast<size_t>(t->kind);
        if (kinds_.size() <= kind) kinds_.resize(kind + 1);
        auto& live = kinds_[kind];
        // Almost always the newest component of the newest object: appended.
        if (live.empty() || listedBefore(live.back(), &c)) live.push_back(&c);
        else live.insert(std::lower_bound(live.begin(), live.end(), &c, listedBefore), &c);
    }
}

void World::unlist(Component& c) {
    if (!c.type_) {
        --unlistedLive_;
        return;
    }
    for (const TypeInfo* t = c.type_; t; t = t->base) {
        if (t->kind < 0 || kinds_.size() <= static_cast<size_t>(t->kind)) continue;
        auto& live = kinds_[static_cast<size_t>(t->kind)];
        // The search gives only the place where the component would be, so the identity check
        // keeps a neighbour from being erased when it is not there.
        auto it = std::lower_bound(live.begin(), live.end(), &c, listedBefore);
        if (it != live.end() && *it == &c) live.erase(it);
    }
}

const std::vector<Component*>* World::listed(const TypeInfo* type) const {
    static const std::vector<Component*> none;
    // Null means the lists cannot answer, while an empty list is a real answer. kinds_ grows only
    // when a component is listed, so a kind id past its end means none has been, and the shared
    // empty vector is returned.
    if (!type || type->kind < 0 || unlistedLive_ > 0) return nullptr;
    auto kind = static_cast<size_t>(type->kind);
    return kind < kinds_.size() ? &kinds_[kind] : &none;
}

void World::refreshActivity(SceneObject& root) {
    if (!root.live_) return;
    // The hooks called below can destroy this object, so the walk checks this reference before it
    // touches the component list again.
    Ref<SceneObject> guard(&root);
    bool objActive = root.activeInHierarchy() && !root.destroyPending_;
    for (size_t i = 0; i < root.components_.size() && guard; ++i) {
        Component* c = root.components_[i].get();
        if (!c->attached_) attach(*c);
        auto* b = dynamic_cast<Behaviour*>(c);
        // Creation waits for the object to be active but does not ask whether the behaviour itself
        // is enabled. The flag is set before the hook, so a refresh from inside onCreate does not
        // create it again.
        if (b && objActive && !b->created_) {
            b->created_ = true;
            b->onCreate();
            if (!guard) return;
        }
        // Read after onCreate, which may have changed it, and compared with the last reported
        // state so that onActivityChanged fires only on a change.
        bool active = c->isActiveAndEnabled();
        if (active != c->lastActive_) {
            c->lastActive_ = active;
            c->onActivityChanged(active);
        }
    }
    if (!guard) return;
    std::vector<SceneObject*> children = root.transform().children();
    for (auto* child : children) refreshActivity(*child);
}

void World::destroy(Object& target) {
    if (auto* obj = dynamic_cast<SceneObject*>(&target)) {
        // The whole subtree is marked at once, so find and findByName skip it from now on,
        // although its hooks and memory last until the queue is flushed.
        std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
            o.destroyPending_ = true;
            for (auto* child : o.transform().children()) mark(*child);
        };
        mark(*obj);
    }
    destroyQueue_.emplace_back(&target);
}

void World::destroyImmediate(Object& target) {
    if (auto* obj = dynamic_cast<SceneObject*>(&target)) destroyNow(*obj);
    else if (auto* c = dynamic_cast<Component*>(&target)) destroyComponentNow(*c);
}

// Winds a component down in the reverse of how it came up: deactivation, then onDestroy if it was
// ever created, then onDetached. It frees nothing; the callers do that afterwards.
void World::detachComponent(Component& c) {
    if (c.lastActive_) {
        c.lastActive_ = false;
        c.onActivityChanged(false);
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->created_) b->onDestroy();
        // Done after onDestroy, so routines and delayed calls which that hook starts on this
        // behaviour are cancelled too.
        scheduler_.stopAll(*b);
        cancelInvoke(*b, nullptr);
        // Nulled rather than erased, because step may be walking this vector and erasing would
        // shift entries it has yet to visit.
        std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
        std::replace(pendingStart_.begin(), pendingStart_.end(), b, static_cast<Behaviour*>(nullptr));
    }
    if (c.attached_) {
        c.onDetached();
        unlist(c);
    }
    c.attached_ = false;
}

void World::destroyComponentNow(Component& c) {
    SceneObject& owner = c.sceneObject();
    // The hooks run while the owner still holds the component. The search comes afterwards because
    // they may change the list, and erasing the entry is what frees the component.
    detachComponent(c);
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::destroyNow(SceneObject& object) {
    if (!object.alive()) return;
    // Copied because each child removes itself from this transform's list as it is destroyed.
    std::vector<SceneObject*> children = object.transform().children();
    for (auto* child : children) destroyNow(*child);
    for (auto& c : object.components_) detachComponent(*c);
    // Unhooked before the release below, so the parent is not left pointing at a freed child.
    object.transform().setParent(nullptr, false);
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &object; });
    if (it != objects_.end()) objects_.erase(it);  // the object and its components go here
}

void World::flushDestroys() {
    // Destroying may queue more destroys (onDestroy hooks); take them in the same frame.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Empty when the target is already gone, for instance queued twice or destroyed along with
        // its parent.
        Object* target = destroyQueue_[i].get();
        if (target) destroyImmediate(*target);
    }
    destroyQueue_.clear();
    // The null entries can go now, since step flushes only after its own walks over behaviours_
    // have ended.
    std::erase(behaviours_, nullptr);
}

void World::makePersistent(SceneObject& object) {
    // Climbs to the topmost ancestor because unloadScene checks the flag on roots only; marking
    // just a child would not keep it.
    SceneObject* root = &object;
    while (root->transform().parent()) root = root->transform().parent();
    std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
        o.persistent_ = true;
        for (auto* child : o.transform().children()) mark(*child);
    };
    mark(*root);
}

std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

// For "/A/B/C" the head is A and "B/C" goes to findChild. Roots may share a name, so when one
// lacks the rest of the path the search moves on to the next.
SceneObject* World::find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->transform().parent() || o->name() != head || o->destroyPending_) continue;
        if (slash == std::string_view::npos) return o.get();
        if (auto* found = o->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* World::findByName(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name() == name && !o->destroyPending_) return o.get();
    return nullptr;
}

// --- scenes --------------------------------------------------------------------------------

bool World::loadSceneNow(const std::string& name, std::vector<ContentFault>* faults) {
    int index = content_.buildIndexOf(name);
    if (index < 0) {
        std::string message = "Scene '" + name + "' is not in the build list";
        log_.error(message);
        if (faults) faults->push_back({"build.json", "", "scenes", message});
        return false;
    }
    // Built and checked aside before unloadScene runs; this order is what keeps the running scene
    // intact when there are faults.
    StagedScene staged = buildScene(*this, name);
    if (!staged.ok()) {
        for (auto& f : staged.faults) log_.error(f.text());
        log_.error("Scene '" + name + "' was not loaded");
        if (faults) faults->insert(faults->end(), staged.faults.begin(), staged.faults.end());
        return false;
    }
    unloadScene();
    // Name and index are set before adopt, so creation hooks already see the new scene's; systems
    // are told only once its objects have joined.
    sceneName_ = name;
    sceneIndex_ = index;
    recordEvent("scene", Json{{"name", name}, {"index", index}});
    adopt(std::move(staged.objects));
    for (auto* s : systems_) s->sceneLoaded(*this);
    return true;
}

bool World::loadSceneNow(int buildIndex, std::vector<ContentFault>* faults) {
    const std::string* name = content_.sceneAt(buildIndex);
    if (!name) {
        std::string message = "No scene at build index " + std::to_string(buildIndex);
        log_.error(message);
        if (faults) faults->push_back({"build.json", "", "scenes", message});
        return false;
    }
    return loadSceneNow(*name, faults);
}

bool World::loadScene(const std::string& name) {
    if (content_.buildIndexOf(name) < 0) {
        log_.error("Scene '" + name + "' is not in the build list");
        return false;
    }
    // A later request in the same frame replaces an earlier one, as only one name is held.
    pendingLoad_ = name;
    return true;
}

bool World::loadScene(int buildIndex) {
    const std::string* name = content_.sceneAt(buildIndex);
    if (!name) {
        log_.error("No scene at build index " + std::to_string(buildIndex));
        return false;
    }
    pendingLoad_ = *name;
    return true;
}

void World::performPendingLoad() {
    if (!pendingLoad_) return;
    // Taken out and cleared before loading, so a load requested by the new scene's creation hooks
    // is kept for the next frame instead of being wiped.
    std::string name = *pendingLoad_;
    pendingLoad_.reset();
    loadSceneNow(name);
}

void World::unloadScene() {
    flushDestroys();  // destroys asked for earlier still happen, persistent objects included
    for (auto* r : roots())
        if (!r->persistent_) destroyNow(*r);
    std::erase(behaviours_, nullptr);
    std::erase_if(delayedCalls_, [](const DelayedCall& d) { return !d.target; });
}

// --- delayed calls ---------------------------------------------------------------------------

void World::invoke(Behaviour& target, const std::string& operation, float delaySeconds) {
    // The extra frame keeps even a zero or negative delay from firing in the frame that asked, so
    // an operation that invokes itself again cannot loop inside runDelayedCalls. The due time is
    // game time, so a time scale of 0 holds a positive delay back.
    delayedCalls_.push_back({Ref<Behaviour>(&target), operation, clock_ + std::max(0.0f, delaySeconds), frame_ + 1});
}

// A null operation matches all calls to the target, which is how detachComponent clears them.
void World::cancelInvoke(const Behaviour& target, const std::string* operation) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& d) {
        return (!d.target || d.target.get() == &target) && (!operation || d.operation == *operation);
    });
}

bool World::isInvoking(const Behaviour& target, const std::string& operation) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& d) {
        return d.target.get() == &target && d.operation == operation;
    });
}

void World::runDelayedCalls() {
    for (size_t i = 0; i < delayedCalls_.size(); ++i) {
        DelayedCall& d = delayedCalls_[i];
        if (!d.target || frame_ < d.notBeforeFrame || d.due > clock_ + 1e-6) continue;
        // Copied out because the operation may schedule more calls, and a growing vector would
        // leave d dangling.
        Ref<Behaviour> target = d.target;
        std::string operation = d.operation;
        // Emptied before the call, so isInvoking no longer counts this entry while the operation
        // runs.
        d.target.reset();  // fired; removed below
        invokeOperation(*this, *target.get(), operation, Json::array());
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& d) { return !d.target; });
}

// --- events ------------------------------------------------------------------------------------

void World::recordEvent(std::string kind) { recordEvent(std::move(kind), nullptr); }

void World::recordEvent(std::string kind, Json detail) {
    events_.push_back({clock_, std::move(kind), std::move(detail)});
}

void World::requestQuit() {
    // Checked before the flag is set, so repeated requests record a single quit event.
    if (!quitRequested_) recordEvent("quit");
    quitRequested_ = true;
}

}  // namespace quillo
