// A sprite from an atlas filling the widget's box, tinted by its colour and optionally only
// partly filled (from the left). Without a sprite name it is a plain coloured rectangle.
#pragma once

#include <cstdint>
#include <string>

#include "core/asset_ref.h"
#include "platform/render/sprite_lookup.h"
#include "platform/ui/widget.h"

namespace quillo {

using AtlasRef = AssetRef<AtlasAsset>;
class AtlasRegistry;
struct Atlas;
struct SpriteFrame;

class UiSprite : public UiWidget {
public:
    AtlasRef atlas;          // atlas the sprite is taken from
    std::string spriteName;  // sprite in that atlas
    float fillAmount = 1;    // share drawn, 0 to 1, from the left

    void setFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    void appendDrawItems(DrawList& list, const UiDrawContext& ctx) override;

private:
    KeptSpriteLookup found_;
};

}  // namespace quillo
