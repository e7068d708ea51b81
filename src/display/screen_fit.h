// The arithmetic of fitting a portrait design to a screen: side bars for screens wider than
// the widest aspect shown in full, and the factor by which the camera's size and the UI's
// virtual height grow so that the playing field stays in view. Single precision throughout.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/render/camera.h"

namespace quillo {

enum class AdjustMode : std::int32_t { FixedHeight = 0, FixedWidth = 1 };

struct ScreenFitInput {
    float screenWidth = 0, screenHeight = 0;  // pixels
    AdjustMode mode = AdjustMode::FixedHeight;
    float targetAspectRatio = 0.625f;
    float cameraOrthoSize = 5;         // as authored (FixedWidth's minimum height uses it)
    float maxAspectRatio = 0.75f;
    float minCameraHeight = 0;         // FixedWidth
    float minCameraWidth = 0;          // FixedHeight
    std::optional<float> cameraSize;   // the camera's current size; absent without a camera
    int targetHeight = 2560;
};

struct ScreenFit {
    std::optional<ViewportRect> viewport;  // side bars: the centred column the camera draws in
    std::optional<float> factor;           // absent: camera and UI root stay as they are
    std::optional<float> cameraSize;       // the camera's new size, when it has one and f applies
    std::optional<int> virtualHeight;      // the UI root's new virtual height, when f applies
};

ScreenFit fitScreen(const ScreenFitInput& in);

}  // namespace quillo
