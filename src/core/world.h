// The running game: the objects of the loaded scene and the persistent ones, the game clock
// and time scale, the frame loop, scene loading, routines and delayed calls, services.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json_fwd.h"
#include "core/log.h"
#include "core/random.h"
#include "core/ref.h"
#include "core/registry.h"
#include "core/routine.h"
#include "core/scene_object.h"
#include "core/services.h"

namespace quillo {

class Behaviour;
class Content;
class Overlay;
class SceneObject;
class World;
struct ContentFault;
struct WorldEvent;  // core/world_event.h

// Engine layers that take part in the frame: input, physics, rendering. The world owns them
// (`World::addSystem`) and destroys them after its objects, whose components still call them
// as they go.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Systems run in rising order, then in the order they were added: a sim script, say, runs
    // below 0 so that its events are queued before the input layer reads them.
    virtual int frameOrder() const { return 0; }
    virtual void processInput(World&) {}
    virtual void stepPhysics(World&, float /*dt*/) {}
    virtual void renderFrame(World&) {}
    virtual void sceneLoaded(World&) {}
};

constexpr float kPhysicsStep = 0.02f;
constexpr float kMaxFrameDelta = 1.0f / 3.0f;

class World {
public:
    World(const Registry& registry, const Content& content, Log& log);
    ~World();
    World(const World&) = delete;

    const Registry& registry() const { return registry_; }
    const Content& content() const { return content_; }
    Log& log() const { return log_; }
    Services& services() { return services_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    template <class T>
    const TypeInfo* typeOf() const { return registry_.typeOf<T>(); }

    // --- clock -----------------------------------------------------------------------
    double time() const { return clock_; }
    float deltaTime() const { return gameDelta_; }
    float realDeltaTime() const { return realDelta_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    uint64_t frameCount() const { return frame_; }

    // --- frame -------------------------------------------------------------------------
    void step(double realDelta);
    // Makes a system the world owns and runs (`WorldSystem::frameOrder`); systems are
    // destroyed after the objects, the last added first.
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        return adoptSystem(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T& adoptSystem(std::unique_ptr<T> system) {
        T& added = *system;
        own(std::move(system));
        return added;
    }
    bool insidePhysicsStep() const { return inPhysics_; }
    // Grows whenever an object changes layer, parent or scale, so that systems keeping
    // what depends on those (the physics fixtures) look again only then.
    uint64_t structureRevision() const { return structureRevision_; }
    void noteStructureChange() { ++structureRevision_; }

    // --- objects -----------------------------------------------------------------------
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Makes an object from a template of the content folder; nullptr (and a log line) on a fault.
    SceneObject* instantiate(const std::string& templateName, SceneObject* parent = nullptr);
    Component* addComponent(SceneObject& object, const TypeInfo& type);
    // Destruction at the end of the frame, or at once.
    void destroy(Object& target);
    void destroyImmediate(Object& target);
    void makePersistent(SceneObject& object);

    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> roots() const;
    SceneObject* find(std::string_view path) const;  // "A/B/C" from the roots
    SceneObject* findByName(std::string_view name) const;
    template <class T>
    T* findFirst(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const;
    // findAll without the vector: calls fn(T&) for each, in object then component order.
    // Components added during the walk may or may not be visited.
    template <class T, class Fn>
    void forEach(Fn&& fn, bool includeInactive = false) const;

    // --- scenes ------------------------------------------------------------------------
    // Loads now, replacing the current scene; faults leave the current scene in place.
    bool loadSceneNow(const std::string& name, std::vector<ContentFault>* faults = nullptr);
    bool loadSceneNow(int buildIndex, std::vector<ContentFault>* faults = nullptr);
    // Requests a load at the end of this frame; false when the scene is not in the build list.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const { return sceneIndex_; }

    // --- delayed calls -------------------------------------------------------------------
    void invoke(Behaviour& target, const std::string& operation, float delaySeconds);
    void cancelInvoke(const Behaviour& target, const std::string* operation);
    bool isInvoking(const Behaviour& target, const std::string& operation) const;

    // --- events, application ---------------------------------------------------------------
    void recordEvent(std::string kind);  // with a null detail
    void recordEvent(std::string kind, Json detail);
    const std::vector<WorldEvent>& events() const { return events_; }
    void requestQuit();
    bool quitRequested() const { return quitRequested_; }

    // The onOverlay hook of every started behaviour that is active and enabled and has one,
    // in creation order.
    void runOverlayHooks(Overlay& overlay);

    // Brings an object's components up to date with its effective activity (attach, create,
    // enable, disable) after it joins the world or is switched on or off.
    void refreshActivity(SceneObject& object);

private:
    friend class SceneObject;
    friend class Behaviour;
    struct DelayedCall {
        Ref<Behaviour> target;
        std::string operation;
        double due;
        uint64_t notBeforeFrame;
    };

    void own(std::unique_ptr<WorldSystem> system);
    void adopt(std::vector<std::unique_ptr<SceneObject>> staged);
    void attach(Component& component);
    void list(Component& component);
    void unlist(Component& component);
    // The live components that are-a `type`, or null when the kind cannot be answered from
    // the lists (an unregistered class, or live components of unregistered classes exist).
    const std::vector<Component*>* listed(const TypeInfo* type) const;
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void detachComponent(Component& component);
    void startPending();
    void runDelayedCalls();
    void flushDestroys();
    void unloadScene();
    void performPendingLoad();

    const Registry& registry_;
    const Content& content_;
    Log& log_;
    Services services_;
    Random random_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<WorldSystem>> ownedSystems_;  // in the order added
    std::vector<WorldSystem*> systems_;                       // in the order they run

    std::vector<std::unique_ptr<SceneObject>> objects_;
    // Per registered kind (indexed by kind id), its live components and those of every kind
    // derived from it, in object then component order; kept as components attach and detach.
    std::vector<std::vector<Component*>> kinds_;
    size_t unlistedLive_ = 0;  // live components of classes the registry does not know
    uint64_t activityRevision_ = 0;  // grows whenever an object is switched on or off
    uint64_t nextObjectOrder_ = 0;
    uint64_t nextComponentSequence_ = 0;
    std::vector<Behaviour*> behaviours_;  // entries become null when destroyed
    std::vector<Behaviour*> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<WorldEvent> events_;

    std::string sceneName_;
    int sceneIndex_ = -1;
    std::optional<std::string> pendingLoad_;

    double clock_ = 0;
    double accumulator_ = 0;
    float gameDelta_ = 0;
    float realDelta_ = 0;
    float timeScale_ = 1;
    uint64_t frame_ = 0;
    uint64_t structureRevision_ = 0;
    bool inPhysics_ = false;
    bool quitRequested_ = false;
};

template <class T, class Fn>
void World::forEach(Fn&& fn, bool includeInactive) const {
    const TypeInfo* type = nullptr;
    if constexpr (std::is_base_of_v<Component, T>) type = typeOf<T>();
    if (const std::vector<Component*>* live = listed(type)) {
        for (size_t i = 0; i < live->size(); ++i) {
            Component* c = (*live)[i];
            if (!includeInactive && !c->sceneObject().activeInHierarchy()) continue;
            fn(*static_cast<T*>(c));
        }
        return;
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        if (!includeInactive && !o.activeInHierarchy()) continue;
        o.forEachComponent<T>(fn);
    }
}

template <class T>
T* World::findFirst(bool includeInactive) const {
    T* found = nullptr;
    forEach<T>([&](T& t) {
        if (found) return;
        const Component* c = nullptr;
        if constexpr (std::is_base_of_v<Component, T>) c = &t;
        else c = dynamic_cast<const Component*>(&t);
        if (c && !c->sceneObject().destroyPending()) found = &t;
    }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> World::findAll(bool includeInactive) const {
    std::vector<T*> out;
    forEach<T>([&](T& t) { out.push_back(&t); }, includeInactive);
    return out;
}

}  // namespace quillo
