// A field that names an object template of the content folder (content/templates/<name>.json),
// instantiated by the behaviour that holds it.
#pragma once

#include "core/asset_ref.h"

namespace quillo {

struct ObjectTemplateAsset { static constexpr const char* kind = "template"; };
using TemplateRef = AssetRef<ObjectTemplateAsset>;

}  // namespace quillo
