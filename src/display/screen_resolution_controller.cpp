/*
 * Gathers the screen size, the camera's size and the scene's settings into one input, lets
 * fitScreen do the arithmetic, and writes the results to the camera and the interface root.
 * onCreate has to come before onStart, because it finds the root that the fit then changes.
 */
#include "display/screen_resolution_controller.h"

#include "core/log.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/render/frame_rate.h"
#include "platform/render/screen.h"

namespace quillo {

void ScreenResolutionController::onCreate() {
    // Only the root has this fallback; mainCamera is used as the scene gives it.
    if (!Root) Root = sceneObject().getComponent<UiRoot>();
    if (auto* rate = world().services().find<TargetFrameRate>()) rate->framesPerSecond = 60;
}

void ScreenResolutionController::FixAspectRatio() {
    const Screen* screen = world().services().find<Screen>();
    if (!screen || screen->width <= 0 || screen->height <= 0) {
        log().error("ScreenResolutionController: no screen size; the scene is not fitted");
        return;
    }
    Camera* camera = mainCamera.get();
    // The fit goes on without a camera: fitScreen then returns no factor for FixedHeight, but side
    // bars still reach the root through columnAspect.
    if (Mode == AdjustMode::FixedHeight && !camera)
        log().error("ScreenResolutionController: FixedHeight needs mainCamera; only side bars are fitted");

    ScreenFitInput in;
    in.screenWidth = static_cast<float>(screen->width);
    in.screenHeight = static_cast<float>(screen->height);
    in.mode = Mode;
    in.targetAspectRatio = targetAspectRatio;
    in.cameraOrthoSize = cameraOrthoSize;
    in.maxAspectRatio = maxAspectRatio;
    in.minCameraHeight = MinCameraHieght;
    in.minCameraWidth = MinCameraWidth;
    // The current size is read here and written back scaled, so running the fit twice could scale
    // twice: a FixedWidth factor of 1.25 turns 5 into 6.25, and a second run would make it 7.8125.
    if (camera) in.cameraSize = camera->orthographicSize;
    in.targetHeight = targetHeight;

    ScreenFit fit = fitScreen(in);
    if (fit.viewport && camera) camera->rect = *fit.viewport;
    if (fit.cameraSize && camera) camera->orthographicSize = *fit.cameraSize;
    if (UiRoot* root = Root.get()) {
        if (fit.virtualHeight) root->setVirtualHeight(*fit.virtualHeight);
        // The interface keeps to the camera's column, so nothing is laid out over the bars.
        root->columnAspect = fit.viewport ? maxAspectRatio : 0.0f;
    }
}

}  // namespace quillo
