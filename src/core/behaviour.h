// Base of the game's behaviours: the hooks the frame loop calls, timed routines and delayed
// calls of an operation by name.
#pragma once

#include <string>

#include "core/component.h"
#include "core/routine.h"

namespace quillo {

class Log;
class Overlay;

class Behaviour : public Component {
public:
    // Hooks, in the order the frame loop calls them; see docs/engine.md.
    virtual void onCreate() {}
    virtual void onStart() {}
    // The base versions note that a behaviour has no such hook, so the loop skips it after;
    // overrides therefore never call them.
    virtual void onFrame() { hasFrameHook_ = false; }
    virtual void onPhysicsStep() { hasPhysicsHook_ = false; }
    virtual void onTriggerEnter(Component& /*otherCollider*/) {}
    virtual void onTriggerExit(Component& /*otherCollider*/) {}
    virtual void onContactEnter(Component& /*otherCollider*/) {}
    virtual void onContactExit(Component& /*otherCollider*/) {}
    virtual void onOverlay(Overlay& /*overlay*/) { hasOverlayHook_ = false; }
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Runs the routine's first step now; later steps resume from the frame loop.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Calls a registered operation (no arguments) of this behaviour after `delaySeconds`
    // of game time.
    void invoke(const std::string& operation, float delaySeconds);
    void cancelInvoke(const std::string& operation);
    void cancelInvoke();
    bool isInvoking(const std::string& operation) const;

    bool created() const { return created_; }
    bool started() const { return started_; }
    Log& log() const;

    void onActivityChanged(bool active) final;

private:
    friend class World;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool hasFrameHook_ = true;
    bool hasPhysicsHook_ = true;
    bool hasOverlayHook_ = true;
};

}  // namespace quillo
