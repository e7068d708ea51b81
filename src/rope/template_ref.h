// A reference to an object template of the content folder (content/templates/<name>.json),
// stored by name; ropes take their link templates through it.
#pragma once

#include "core/asset_ref.h"

namespace quillo {

struct ObjectTemplateAsset {
    static constexpr const char* kind = "template";
};
using TemplateRef = AssetRef<ObjectTemplateAsset>;

}  // namespace quillo
