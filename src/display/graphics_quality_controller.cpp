/*
 * Sets and clears atlas replacements in the shared AtlasRegistry service, and writes the chosen
 * resolution to the settings store. Either service may be absent, in which case the step that
 * needs it does nothing.
 */
#include "display/graphics_quality_controller.h"

#include "core/world.h"
#include "display/authoring_environment.h"
#include "platform/render/atlas_registry.h"
#include "platform/store/settings_store.h"

namespace quillo {

Ref<GraphicsQualityController> GraphicsQualityController::ActiveController;

std::string highDefinitionPath(const std::string& name) { return "HD/" + name + "_HD"; }

void GraphicsQualityController::onCreate() {
    ActiveController = this;
    UpdateAtlasReferences();
}

void GraphicsQualityController::SetAtlasesResolution(AtlasResolution resolution) {
    if (auto* store = world().services().find<SettingsStore>())
        store->setInt("AtlasResolution", static_cast<std::int32_t>(resolution));
}

void GraphicsQualityController::UpdateAtlasReferences() {
    // Both conditions are needed: the flag has no effect in a world without the
    // AuthoringEnvironment service.
    if (disableInEditor && world().services().find<AuthoringEnvironment>()) return;
    auto* atlases = world().services().find<AtlasRegistry>();
    if (!atlases) return;
    for (const AtlasRef& reference : ReferenceAtlas) {
        const std::string& name = reference.name;
        if (name.empty()) continue;
        const Atlas* current = atlases->replacement(name);
        // The twin is already in place, so it is not loaded again. For a reference named "Gems"
        // the replacement would be "Gems_HD", loaded from "HD/Gems_HD".
        if (current && current->name == name + "_HD") continue;
        // A missing or broken twin is logged once by the registry; the reference atlas then
        // draws its own sprites.
        if (const Atlas* hd = atlases->load(highDefinitionPath(name))) atlases->setReplacement(name, hd);
        else atlases->clearReplacement(name);
    }
}

}  // namespace quillo
