/*
 * Works out side bars and a scale factor from plain numbers alone. An early return hands back what
 * is settled so far, so a viewport can come without a factor.
 */
#include "display/screen_fit.h"

namespace quillo {

ScreenFit fitScreen(const ScreenFitInput& in) {
    ScreenFit out;
    if (in.screenWidth <= 0 || in.screenHeight <= 0) return out;
    float a = in.screenWidth / in.screenHeight;
    if (a > in.maxAspectRatio) {
        float share = in.maxAspectRatio / a;
        // A 1000 by 1000 screen with a widest aspect of 0.75 gets a share of 0.75, leaving bars of
        // 0.125 on each side.
        out.viewport = ViewportRect{(1.0f - share) * 0.5f, 0.0f, share, 1.0f};
        // From here on the aspect is that of the column, the part the camera draws in.
        a = in.maxAspectRatio;
    }
    float f = 0;
    if (in.mode == AdjustMode::FixedWidth) {
        if (a <= 0) return out;
        f = in.targetAspectRatio / a;
        // Raises the factor until the half height reaches its minimum: size 5 with a minimum of 6
        // needs at least 1.2.
        if (in.cameraOrthoSize > 0 && in.cameraOrthoSize * f < in.minCameraHeight) f = in.minCameraHeight / in.cameraOrthoSize;
    } else {
        if (!in.cameraSize) return out;
        float halfWidth = a * *in.cameraSize;
        if (halfWidth >= in.minCameraWidth || halfWidth <= 0) return out;
        // Aspect 0.5 and size 5 show a half width of 2.5, so a minimum of 3 gives 1.2. Views that
        // are wide enough have already returned.
        f = in.minCameraWidth / halfWidth;
    }
    out.factor = f;
    out.virtualHeight = static_cast<int>(f * static_cast<float>(in.targetHeight));
    if (in.cameraSize) out.cameraSize = *in.cameraSize * f;
    return out;
}

}  // namespace quillo
