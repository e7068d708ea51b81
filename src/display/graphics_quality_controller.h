// Points each reference atlas of a scene at its high-definition twin, the resource
// "HD/<name>_HD" of the atlas folder, when the controller is created; the graphics slider
// applies the choice again through the controller created last.
#pragma once

#include <string>
#include <vector>

#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"
#include "display/atlas_resolution.h"
#include "platform/ui/sprite.h"

namespace quillo {

// Text style of the controller's overlay (kept as scene content; nothing draws with it).
struct OverlayTextStyle {
    int fontSize = 18;            // pixels
    Color textColor{1, 1, 1, 1};  // RGBA, 0 to 1
};

class GraphicsQualityController : public Behaviour {
public:
    static Ref<GraphicsQualityController> ActiveController;

    OverlayTextStyle style;                // scene content only
    bool disableInEditor = true;           // leaves the atlases alone while authoring (`quillo bake`)
    int HDResolutionCutOffWidth = 800;     // scene content only: screen width in pixels
    int UDResolutionCutOffWidth = 1600;    // scene content only: screen width in pixels
    std::vector<AtlasRef> ReferenceAtlas;  // atlases pointed at their HD twins

    void onCreate() override;

    AtlasResolution GetAtlasesResolustion() const { return AtlasResolution::HD; }
    void SetAtlasesResolution(AtlasResolution resolution);
    void UpdateAtlasReferences();
};

// The resource path of the high-definition twin of the reference atlas `name`.
std::string highDefinitionPath(const std::string& name);

}  // namespace quillo
