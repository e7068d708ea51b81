// Backs the stepped graphics slider of the settings screen: stores the chosen position and
// has the active graphics-quality controller apply the atlas references again.
#pragma once

#include "core/behaviour.h"
#include "core/ref.h"
#include "platform/ui/slider.h"

namespace quillo {

class GraphicsQualityControlHandler : public Behaviour {
public:
    Ref<UiScrollBar> scrlbar_GrapicsQuality;  // the stepped graphics slider
    int numberOfSteps = 3;                    // positions of that slider

    void onStart() override;
    void UpdateGraphicsQualitySettings();
};

}  // namespace quillo
