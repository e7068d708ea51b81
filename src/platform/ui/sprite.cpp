#include "platform/ui/sprite.h"

#include "platform/ui/atlas_library.h"
#include "platform/ui/ui_system.h"

namespace quillo {

void UiSprite::appendDrawItems(DrawList& list, const UiDrawContext& ctx) {
    DrawItem item = makeItem(localBox(), ctx, color);
    item.fillAmount = fillAmount;
    if (!spriteName.empty()) {
        item.kind = DrawItem::Kind::Sprite;
        item.atlas = ctx.ui ? ctx.ui->atlases().resolve(atlas.name) : atlas.name;
        item.sprite = spriteName;
    } else {
        item.kind = DrawItem::Kind::Rect;
    }
    list.items.push_back(std::move(item));
}

}  // namespace quillo
