// Distances and times that tell gestures apart, in screen pixels and real seconds. The
// recognisers take their defaults from here; docs/input.md explains the choice.
#pragma once

namespace quillo {

constexpr float kTapMaxSeconds = 0.5f;     // a longer touch is no tap
constexpr float kTapMaxPixels = 20.0f;     // moving further than this from the touch-down fails a tap
constexpr float kPanStartPixels = 15.0f;   // a pan begins once the pointers moved further than this
constexpr float kDragStartPixels = 10.0f;  // a UI drag starts once the pointer moved further than this

}  // namespace quillo
