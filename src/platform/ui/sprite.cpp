/*
 * Turns the widget into one draw item: a sprite when a name is set, a plain rectangle otherwise,
 * with the same tint and fill either way.
 */
#include "platform/ui/sprite.h"

#include "core/world.h"
#include "platform/render/atlas_registry.h"
#include "platform/ui/ui_system.h"

namespace quillo {

void UiSprite::appendDrawItems(DrawList& list, const UiDrawContext& ctx) {
    DrawItem item = makeItem(localBox(), ctx, color);
    item.fillAmount = fillAmount;
    if (!spriteName.empty()) {
        item.kind = DrawItem::Kind::Sprite;
        // Reference atlases draw from their replacement (the HD twin), as world sprites do.
        AtlasRegistry* atlases = ctx.ui ? ctx.ui->world().services().find<AtlasRegistry>() : nullptr;
        SpriteLookup found = found_.find(atlases, atlas.name, spriteName, KeptSpriteLookup::Misses::Quiet);
        // A lookup without an atlas or a frame falls back to the widget's own name for that half
        // alone.
        item.atlas = found.atlas ? std::string_view(found.atlas->name) : list.keep(atlas.name);
        item.sprite = found.frame ? std::string_view(found.frame->name) : list.keep(spriteName);
    } else {
        item.kind = DrawItem::Kind::Rect;
    }
    list.items.push_back(std::move(item));
}

}  // namespace quillo
