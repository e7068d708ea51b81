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
        if (found_.registry != atlases || (atlases && found_.revision != atlases->revision()) ||
            found_.atlasName != atlas.name || found_.spriteName != spriteName) {
            found_.registry = atlases;
            found_.revision = atlases ? atlases->revision() : 0;
            found_.atlasName = atlas.name;
            found_.spriteName = spriteName;
            found_.atlas = atlases ? atlases->resolve(atlas.name) : nullptr;
            found_.frame = found_.atlas ? found_.atlas->find(spriteName) : nullptr;
        }
        item.atlas = found_.atlas ? std::string_view(found_.atlas->name) : list.keep(atlas.name);
        item.sprite = found_.frame ? std::string_view(found_.frame->name) : list.keep(spriteName);
    } else {
        item.kind = DrawItem::Kind::Rect;
    }
    list.items.push_back(std::move(item));
}

}  // namespace quillo
