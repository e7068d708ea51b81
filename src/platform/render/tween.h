// A short movement of a scene object's own pose in game time: a rise, a pulse there and back,
// a fading shake or wobble. It rides on top of wherever the game puts the object (offsets are
// added to its local position and rotation, its scale is multiplied) and takes them back off
// when it ends, so a shaken camera comes to rest where it was.
#pragma once

#include "core/component.h"
#include "core/math.h"

namespace quillo {

class Registry;

enum class TweenChannel : int32_t { Position = 0, Rotation = 1, Scale = 2 };
// Rise: eases out to `amount` and holds it. Pulse: out to `amount` and back. Shake: a fading
// jitter within +-`amount`. Wobble: a fading swing of `amount`.
enum class TweenShape : int32_t { Rise = 0, Pulse = 1, Shake = 2, Wobble = 3 };

class Tween : public Component {
public:
    TweenChannel channel = TweenChannel::Scale;  // what it moves
    TweenShape shape = TweenShape::Pulse;        // how it moves (above)
    Vec3 amount{0.2f, 0.2f, 0};                  // position units, degrees (x) or scale fraction
    float duration = 0.3f;                       // seconds of the motion
    float delay = 0;                             // seconds before it begins after each Play
    float frequency = 14;                        // swings per second of Shake and Wobble
    bool loop = false;                           // starts over at the end
    bool playOnStart = false;                    // plays when its object becomes active
    // Moves by the real frame time: interface pieces that must answer while the game is paused.
    bool realTime = false;

    void Play();
    // Ends at once, taking its offset off (a Rise keeps its end).
    void Stop();
    bool playing() const { return playing_; }
    float elapsed() const { return time_; }
    // The offset at a time into the tween, as a fraction of `amount` per axis.
    Vec3 factorAt(float t) const;

    void advance(float gameDelta);
    void onActivityChanged(bool active) override;
    void addToDump(nlohmann::ordered_json& objectEntry) const override;
    void checkContent(std::vector<FieldFault>& faults) const override;

private:
    void apply(Vec3 factor);

    bool playing_ = false;
    float time_ = 0;
    Vec3 applied_;  // the factor now on the object
};

void registerTweenTypes(Registry& registry);

}  // namespace quillo
