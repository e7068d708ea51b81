/*
 * Tells whether an asset name exists by asking the atlas registry or the animator library,
 * according to the kind.
 */
#include "platform/render/render_assets.h"

#include "platform/render/animator_library.h"
#include "platform/render/atlas_registry.h"

namespace quillo {

bool RenderAssetCatalog::has(std::string_view kind, const std::string& name) const {
    if (kind == "atlas") return atlases_.exists(name);
    if (kind == "animator") return animators_.exists(name);
    if (kind == "sprite") {
        // Stops at the first atlas holding the name; one that yields null is passed over.
        for (const std::string& atlasName : atlases_.availableAtlases())
            if (const Atlas* atlas = atlases_.load(atlasName); atlas && atlas->find(name)) return true;
        return false;
    }
    return true;
}

}  // namespace quillo
