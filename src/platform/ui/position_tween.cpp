#include "platform/ui/position_tween.h"

#include <algorithm>
#include <cmath>

#include "core/scene_object.h"
#include "core/world.h"

namespace quillo {

namespace {
float ease(TweenEasing e, float t) {
    switch (e) {
        case TweenEasing::EaseIn: return t * t;
        case TweenEasing::EaseOut: return 1 - (1 - t) * (1 - t);
        case TweenEasing::EaseInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case TweenEasing::Linear: break;
    }
    return t;
}
}  // namespace

void PositionTween::play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    turned_ = false;
    setEnabled(true);
}

void PositionTween::ResetToBeginning() { sample(0); }

void PositionTween::sample(float f) {
    factor_ = std::clamp(f, 0.0f, 1.0f);
    float e = ease(easing, factor_);
    Vec3 p = from + (to - from) * e;
    if (worldSpace)
        transform().setPosition(p);
    else
        transform().setLocalPosition(p);
}

void PositionTween::onFrame() {
    float dt = world().deltaTime();
    if (dt <= 0) return;  // paused game time holds the tween
    float step = duration > 0 ? dt / duration : 1.0f;
    float f = factor_ + direction_ * step;
    switch (style) {
        case TweenStyle::Once: {
            bool arrived = direction_ > 0 ? f >= 1 : f <= 0;
            sample(f);
            if (arrived) {
                setEnabled(false);
                onFinished.run(world());
            }
            return;
        }
        case TweenStyle::Loop:
            sample(direction_ > 0 ? (f >= 1 ? f - std::floor(f) : f) : (f <= 0 ? f - std::floor(f) : f));
            return;
        case TweenStyle::ThereAndBack: {
            bool atFarEnd = direction_ > 0 ? f >= 1 : f <= 0;
            if (atFarEnd && !turned_) {
                turned_ = true;
                direction_ = -direction_;
                sample(direction_ < 0 ? 2 - f : -f);
                return;
            }
            bool home = turned_ && (direction_ < 0 ? f <= 0 : f >= 1);
            sample(f);
            if (home) {
                setEnabled(false);
                turned_ = false;
                onFinished.run(world());
            }
            return;
        }
        case TweenStyle::PingPong:
            if (f >= 1 || f <= 0) {
                direction_ = -direction_;
                f = f >= 1 ? 2 - f : -f;
            }
            sample(f);
            return;
    }
}

}  // namespace quillo
