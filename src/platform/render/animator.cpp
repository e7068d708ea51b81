/*
 * Runs a state machine and writes the current clip to the sprite renderer and the transform.
 * advance() resolves the controller by name, takes at most one transition, moves the state's clock
 * and applies the pose, while play() enters a state and applies its first pose directly. Floats
 * and triggers are kept on the component and read as transitions and speeds are worked out. The
 * last applied offset, rotation and scale are remembered, so a new pose can replace the old one
 * without losing changes made elsewhere.
 */
#include "platform/render/animator.h"

#include <cmath>

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/render/animator_controller.h"
#include "platform/render/animator_library.h"
#include "platform/render/sprite_renderer.h"

namespace quillo {

void Animator::SetFloat(const std::string& name, float value) { floats_[name] = value; }

// Controller defaults are seen only once advance() or play() has resolved the controller; before
// that an unset name gives 0.
float Animator::parameter(const std::string& name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    if (controller_)
        if (auto it = controller_->parameters.find(name); it != controller_->parameters.end()) return it->second;
    return 0;
}

float Animator::GetFloat(const std::string& name) const { return parameter(name); }

void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

const AnimatorController* Animator::resolveController() {
    // A new name drops the cached pointer, the failure mark and the state together; floats,
    // triggers and the applied pose are kept.
    if (controller.name != loadedName_) {
        loadedName_ = controller.name;
        controller_ = nullptr;
        failed_ = false;
        state_ = -1;
    }
    // A failed lookup is remembered, so the library is not asked again on each step until the name
    // changes.
    if (controller_ || failed_ || controller.empty()) return controller_;
    auto* library = world().services().find<AnimatorLibrary>();
    controller_ = library ? library->get(controller.name) : nullptr;
    failed_ = controller_ == nullptr;
    if (controller_) enter(controller_->startState);
    return controller_;
}

bool Animator::play(const std::string& state) {
    if (!resolveController()) return false;
    int index = controller_->stateIndex(state);
    if (index < 0) return false;
    enter(index);
    applyPose();
    return true;
}

std::string Animator::stateName() const {
    return controller_ && state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : std::string();
}

void Animator::enter(int state) {
    state_ = state;
    stateTime_ = 0;
}

void Animator::takeTransitions() {
    // One transition per step, the first that applies in the listed order.
    const AnimatorState& current = controller_->states[static_cast<size_t>(state_)];
    float length = current.clip.length();
    // The clock is not wrapped for looping clips, so later passes still count as ended; a clip of
    // length 0 has ended at once.
    bool ended = stateTime_ >= length;
    for (const Transition& t : controller_->transitions) {
        bool fromHere = t.from == "Any" || t.from == current.name;
        if (!fromHere) continue;
        int target = controller_->stateIndex(t.to);
        // Without a trigger an Any transition into the current state would restart it every step.
        if (t.from == "Any" && t.trigger.empty() && target == state_) continue;
        if (!t.trigger.empty() && !triggers_.count(t.trigger)) continue;
        if (t.atEnd && !ended) continue;
        bool ok = true;
        for (auto& c : t.conditions) ok = ok && c.holds(parameter(c.parameter));
        if (!ok) continue;
        // Only the transition that fires uses up its trigger; other triggers stay set for later
        // steps.
        if (!t.trigger.empty()) triggers_.erase(t.trigger);
        enter(target);
        return;
    }
}

void Animator::advance(float gameDelta) {
    if (!resolveController() || state_ < 0) return;
    if (frozen_) return;
    takeTransitions();
    // Looked up after the transitions, so a state just entered already moves by this step's delta.
    // With speed 2, state speed 0.5 and a parameter of 3, the rate is 3.
    const AnimatorState& s = controller_->states[static_cast<size_t>(state_)];
    float rate = speed * s.speed * (s.speedParameter.empty() ? 1.0f : parameter(s.speedParameter));
    stateTime_ += gameDelta * rate;
    if (stateTime_ < 0) stateTime_ = 0;
    applyPose();
}

void Animator::applyPose() {
    if (!controller_ || state_ < 0) return;
    const Clip& clip = controller_->states[static_cast<size_t>(state_)].clip;
    float length = clip.length();
    float t = stateTime_;
    if (length > 0) t = clip.loop ? std::fmod(stateTime_, length) : std::min(stateTime_, length);

    SpriteRenderer* renderer = sceneObject().getComponent<SpriteRenderer>();
    if (renderer && !clip.frames.empty()) {
        auto n = static_cast<long>(clip.frames.size());
        // Frames follow the unwrapped clock and wrap by their own count, not by the clip's length.
        // With 4 frames at 12 per second, time 0.5 gives 6: a looping clip shows frame 2, one that
        // does not loop holds frame 3.
        long frame = static_cast<long>(std::floor(stateTime_ * clip.frameRate));
        frame = clip.loop ? ((frame % n) + n) % n : std::min(std::max(frame, 0L), n - 1);
        renderer->setSprite(clip.frames[static_cast<size_t>(frame)]);
        if (!clip.atlas.empty()) renderer->atlas.name = clip.atlas;
    }
    // A clip without a colour curve leaves the last colour in place, whereas a missing position or
    // rotation curve takes its offset back to 0.
    if (renderer && !clip.color.empty()) {
        float c[4];
        clip.color.sample(t, c);
        renderer->color = {c[0], c[1], c[2], c[3]};
    }

    Transform& tr = transform();
    Vec2 offset;
    if (!clip.position.empty()) {
        float p[2];
        clip.position.sample(t, p);
        offset = {p[0], p[1]};
    }
    // Swaps the old offset for the new one on top of the current position, so movement by others
    // is kept: x 5 with 1 applied and 3 wanted becomes 7.
    if (!(offset == appliedOffset_)) {
        Vec3 local = tr.localPosition();
        tr.setLocalPosition({local.x - appliedOffset_.x + offset.x, local.y - appliedOffset_.y + offset.y, local.z});
        appliedOffset_ = offset;
    }
    float rotation = 0;
    if (!clip.rotation.empty()) clip.rotation.sample(t, &rotation);
    if (rotation != appliedRotation_) {
        tr.setLocalRotation(tr.localRotation() - appliedRotation_ + rotation);
        appliedRotation_ = rotation;
    }
    Vec2 scale{1, 1};
    if (!clip.scale.empty()) {
        float s[2];
        clip.scale.sample(t, s);
        scale = {s[0], s[1]};
    }
    // While a scale is in effect this runs even when the factor has not changed, to notice a scale
    // set elsewhere. With base 2 and factor 1.5 it writes 3; if it then finds 4, the base becomes
    // 4 and it writes 6.
    if (!(scale == appliedScale_) || scaleTouched_) {
        Vec3 local = tr.localScale();
        // A scale set by someone else since the last write becomes the new base.
        if (!scaleTouched_ || !(Vec2{local.x, local.y} == writtenScale_)) baseScale_ = {local.x, local.y};
        writtenScale_ = {baseScale_.x * scale.x, baseScale_.y * scale.y};
        tr.setLocalScale({writtenScale_.x, writtenScale_.y, local.z});
        appliedScale_ = scale;
        scaleTouched_ = !(scale == Vec2{1, 1});
    }
}

void Animator::addToDump(nlohmann::ordered_json& objectEntry) const {
    objectEntry["animator"] = {{"state", stateName()}, {"time", stateTime_}, {"frozen", frozen_}};
}

void registerAnimatorType(Registry& registry) {
    registry.component<Animator>("Animator")
        .base<Component>()
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger)
        .op("SetFloat", &Animator::SetFloat)
        .op("Play", &Animator::play)
        .op("Freeze", &Animator::freeze)
        .op("Resume", &Animator::resume);
}

}  // namespace quillo
