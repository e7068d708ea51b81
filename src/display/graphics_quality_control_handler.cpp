/*
 * Turns the position of a stepped scroll bar into an atlas resolution. The active
 * GraphicsQualityController receives it in two steps: it stores the number, then updates its atlas
 * references.
 */
#include "display/graphics_quality_control_handler.h"

#include "core/log.h"
#include "core/scene_object.h"
#include "display/graphics_quality_controller.h"
#include "display/rounding.h"

namespace quillo {

void GraphicsQualityControlHandler::onStart() {
    // A bar named by the scene wins; this object is searched only when there is none.
    if (!scrlbar_GrapicsQuality) scrlbar_GrapicsQuality = sceneObject().getComponent<UiScrollBar>();
    // The bar keeps values within 0..1, so this is its top position.
    if (UiScrollBar* bar = scrlbar_GrapicsQuality.get()) bar->setValue(static_cast<float>(numberOfSteps - 1));
}

void GraphicsQualityControlHandler::UpdateGraphicsQualitySettings() {
    UiScrollBar* bar = scrlbar_GrapicsQuality.get();
    GraphicsQualityController* controller = GraphicsQualityController::ActiveController.get();
    if (!bar || !controller) {
        log().error(std::string("GraphicsQualityControlHandler: no ") + (bar ? "graphics-quality controller" : "slider") +
                    "; the setting is not changed");
        return;
    }
    // Spreads 0..1 over positions 0 to numberOfSteps - 1. With 3 steps, 0.5 gives 1 (HD), while
    // 0.25 gives 0.5, a half that rounds to the even 0 (SD).
    int position = roundHalfToEven(bar->Value() * static_cast<float>(numberOfSteps - 1));
    controller->SetAtlasesResolution(static_cast<AtlasResolution>(position));
    controller->UpdateAtlasReferences();
}

}  // namespace quillo
