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
    int targetWidth = 1600;                     // design width, pixels (scene content only)
    int targetHeight = 2560;                    // design height, pixels: the UI root's virtual height times the factor
    float targetAspectRatio = 0.625f;           // design width over height (FixedWidth)
    float cameraOrthoSize = 5.0f;               // the camera's authored half height, world units
    float maxAspectRatio = 0.75f;               // widest width over height shown in full; wider gets side bars
    float MinCameraHieght = 0;                  // least half height the camera shows, world units (FixedWidth)
    float minAspectRatio = 0.5625f;             // scene content only: narrowest width over height
    float MinCameraWidth = 0;                   // least half width the camera shows, world units (FixedHeight)
    AdjustMode Mode = AdjustMode::FixedHeight;  // which side of the design is kept in view
    Ref<UiRoot> Root;                           // UI root whose virtual height is scaled; none: the one on this object
    Ref<Camera> mainCamera;                     // camera whose size is scaled; none: FixedHeight does nothing

    void onCreate() override;
    void onStart() override { FixAspectRatio(); }

private:
    void FixAspectRatio();
};

}  // namespace quillo
