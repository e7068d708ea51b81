// Plays an animator controller on its scene object: sprite frames go to the object's sprite
// renderer, position and rotation curves add to the object's own pose, scale curves multiply
// it and colour curves set the renderer's colour. Advances in game time × speed; frozen or
// switched off, it holds its current pose.
#pragma once

#include <map>
#include <set>
#include <string>

#include "core/asset_ref.h"
#include "core/component.h"
#include "core/math.h"

namespace quillo {

class Registry;
struct AnimatorController;

class Animator : public Component {
public:
    AssetRef<AnimatorAsset> controller;  // state machine it runs (content/animators)
    float speed = 1;                     // playback speed

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;  // the controller's default, or 0, when never set
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool triggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

    // Frozen: time stands still and the pose holds, until resumed.
    void freeze() { frozen_ = true; }
    void resume() { frozen_ = false; }
    bool frozen() const { return frozen_; }

    // Jumps to a state from its start; false when the controller has no such state.
    bool play(const std::string& state);
    std::string stateName() const;
    float stateTime() const { return stateTime_; }
    // Seconds since the current state began, scaled by playback speeds (the clip's clock).

    // One step of game time: transitions, then the clock, then the pose. Called by the
    // animation system for every active, enabled animator.
    void advance(float gameDelta);
    void addToDump(nlohmann::ordered_json& objectEntry) const override;

private:
    const AnimatorController* resolveController();
    void enter(int state);
    void takeTransitions();
    void applyPose();
    float parameter(const std::string& name) const;

    const AnimatorController* controller_ = nullptr;
    std::string loadedName_;
    bool failed_ = false;
    int state_ = -1;
    float stateTime_ = 0;
    bool frozen_ = false;
    std::map<std::string, float> floats_;
    std::set<std::string> triggers_;
    // What this animator has added to the transform, so that it can be taken back off.
    Vec2 appliedOffset_;
    float appliedRotation_ = 0;
    Vec2 appliedScale_{1, 1};
    Vec2 baseScale_{1, 1};
    Vec2 writtenScale_{1, 1};
    bool scaleTouched_ = false;
};

void registerAnimatorType(Registry& registry);

}  // namespace quillo
