// Fits each scene to the device's screen once, when the scene starts: pillarboxes screens
// wider than `maxAspectRatio` and rescales the camera's orthographic size and the UI root's
// virtual height so that the playing field fits. Also asks for 60 frames per second.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"
#include "display/screen_fit.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"

namespace quillo {

class ScreenResolutionController : public Behaviour {
public:
    int targetWidth = 1600;
    int targetHeight = 2560;
    float targetAspectRatio = 0.625f;
    float cameraOrthoSize = 5.0f;
    float maxAspectRatio = 0.75f;
    float MinCameraHieght = 0;
    float minAspectRatio = 0.5625f;
    float MinCameraWidth = 0;
    AdjustMode Mode = AdjustMode::FixedHeight;
    Ref<UiRoot> Root;
    Ref<Camera> mainCamera;

    void onCreate() override;
    void onStart() override { FixAspectRatio(); }

private:
    void FixAspectRatio();
};

}  // namespace quillo
