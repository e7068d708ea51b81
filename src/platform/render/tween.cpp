/*
 * Turns elapsed time into a factor per axis and writes that factor, scaled by `amount`, into the
 * object's local transform. Play only rewinds the clock; advance moves it, asks factorAt for the
 * factor and hands it to apply, which swaps it for the one remembered in applied_. Since only the
 * tween's own share is exchanged, other code may move the object between two steps and its change
 * survives. Stop and the end of a run pass a final factor through the same path.
 */
#include "platform/render/tween.h"

#include <algorithm>
#include <cmath>

#include "core/type_builder.h"
#include "core/scene_object.h"

namespace quillo {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// A cheap repeatable jitter in [-1, 1] for a shake: sines of unrelated frequencies.
float jitter(float t, float frequency, float phase) {
    // The weights add up to 1, which bounds the sum, and nothing random is involved: the same time
    // gives the same value.
    return 0.6f * std::sin(kTwoPi * frequency * t + phase) + 0.4f * std::sin(kTwoPi * frequency * 1.73f * t + 2 * phase);
}

}  // namespace

void Tween::Play() {
    playing_ = true;
    // applied_ is left alone: if an earlier Rise is still on the object, the next apply takes it
    // off, so replays do not add up.
    time_ = 0;
}

void Tween::Stop() {
    // A finished Rise is no longer playing, so a later Stop leaves its pose in place.
    if (!playing_) return;
    playing_ = false;
    apply(shape == TweenShape::Rise ? Vec3{1, 1, 1} : Vec3{});
}

void Tween::onActivityChanged(bool active) {
    if (active && playOnStart) Play();
    if (!active && playing_) Stop();
}

Vec3 Tween::factorAt(float t) const {
    float local = t - delay;
    if (local <= 0) return {};
    // A duration of 0 counts as complete at once, which also avoids dividing by it.
    float u = duration > 0 ? std::min(local / duration, 1.0f) : 1.0f;
    switch (shape) {
        case TweenShape::Rise: {
            // Quadratic ease-out: u = 0.5 already gives 1 - 0.25 = 0.75.
            float e = 1 - (1 - u) * (1 - u);
            return {e, e, e};
        }
        case TweenShape::Pulse: {
            // Half a sine turn: 0 at the start, 1 at u = 0.5, back to 0 at u = 1.
            float e = std::sin(u * kTwoPi * 0.5f);
            return {e, e, e};
        }
        case TweenShape::Shake: {
            float fade = 1 - u;
            // Different phases keep x and y from moving in step along one diagonal.
            return {jitter(local, frequency, 0.3f) * fade, jitter(local, frequency, 1.9f) * fade, 0};
        }
        case TweenShape::Wobble: {
            float e = std::sin(kTwoPi * frequency * local) * (1 - u);
            return {e, e, e};
        }
    }
    return {};
}

void Tween::advance(float gameDelta) {
    if (!playing_ || gameDelta <= 0) return;  // at time scale 0 the pose holds
    time_ += gameDelta;
    float end = delay + duration;
    if (time_ >= end) {
        if (loop && duration > 0) {
            // Keeps the overshoot and skips the delay on later rounds: delay 1, duration 2 and
            // time 3.5 give fmod(2.5, 2) + 1 = 1.5.
            time_ = std::fmod(time_ - delay, duration) + delay;
        } else {
            playing_ = false;
            apply(shape == TweenShape::Rise ? factorAt(end) : Vec3{});
            return;
        }
    }
    apply(factorAt(time_));
}

// The old share is worked out from the current `channel` and `amount`, so both must stay unchanged
// while a nonzero factor is applied, or something else is taken off than was put on.
void Tween::apply(Vec3 factor) {
    Transform& t = transform();
    switch (channel) {
        case TweenChannel::Position: {
            Vec3 was{applied_.x * amount.x, applied_.y * amount.y, 0};
            Vec3 now{factor.x * amount.x, factor.y * amount.y, 0};
            t.setLocalPosition(t.localPosition() - was + now);
            break;
        }
        case TweenChannel::Rotation:
            t.setLocalRotation(t.localRotation() - applied_.x * amount.x + factor.x * amount.x);
            break;
        case TweenChannel::Scale: {
            // The floor of 0.01 keeps the multiplier above zero, because the next call divides by
            // it.
            auto mul = [](float f, float a) { return std::max(0.01f, 1 + f * a); };
            Vec3 s = t.localScale();
            // Scale 2 with amount 0.2, going from factor 0.5 to 1, becomes 2 / 1.1 * 1.2, about
            // 2.18.
            t.setLocalScale({s.x / mul(applied_.x, amount.x) * mul(factor.x, amount.x),
                             s.y / mul(applied_.y, amount.y) * mul(factor.y, amount.y), s.z});
            break;
        }
    }
    applied_ = factor;
}

void Tween::addToDump(nlohmann::ordered_json& objectEntry) const {
    objectEntry["tween"] = {{"playing", playing_}, {"time", time_}};
}

void Tween::checkContent(std::vector<FieldFault>& faults) const {
    if (duration < 0) faults.push_back({"duration", "must not be negative"});
    if (delay < 0) faults.push_back({"delay", "must not be negative"});
}

void registerTweenTypes(Registry& registry) {
    registry.enumeration<TweenChannel>("TweenChannel", {{"Position", TweenChannel::Position},
                                                        {"Rotation", TweenChannel::Rotation},
                                                        {"Scale", TweenChannel::Scale}});
    registry.enumeration<TweenShape>("TweenShape", {{"Rise", TweenShape::Rise},
                                                    {"Pulse", TweenShape::Pulse},
                                                    {"Shake", TweenShape::Shake},
                                                    {"Wobble", TweenShape::Wobble}});
    registry.component<Tween>("Tween")
        .base<Component>()
        .field("channel", &Tween::channel)
        .field("shape", &Tween::shape)
        .field("realTime", &Tween::realTime)
        .field("amount", &Tween::amount)
        .field("duration", &Tween::duration)
        .field("delay", &Tween::delay)
        .field("frequency", &Tween::frequency)
        .field("loop", &Tween::loop)
        .field("playOnStart", &Tween::playOnStart)
        .op("Play", &Tween::Play)
        .op("Stop", &Tween::Stop);
}

}  // namespace quillo
