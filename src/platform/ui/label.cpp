#include "platform/ui/label.h"

#include <cmath>

#include "core/world.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_system.h"

namespace quillo {

void UiLabel::refreshLocalisation() {
    if (key.empty()) return;
    auto* loc = world().services().find<Localization>();
    if (!loc || loc->revision() == readRevision_) return;
    readRevision_ = loc->revision();
    text = loc->text(key);
}

void UiLabel::appendDrawItems(DrawList& list, const UiDrawContext& ctx) {
    LabelRenderer* renderer = ctx.ui ? ctx.ui->textRenderer() : nullptr;
    if (!renderer || text.empty()) return;
    UiFrame f = frameInRoot();
    float k = ctx.root.pixelsPerUnit(ctx.screen);
    float sx = std::fabs(f.scale.x) * k, sy = std::fabs(f.scale.y) * k;  // screen px per local unit
    if (sx <= 0 || sy <= 0) return;
    LabelStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * sy)));
    style.color = color;
    style.language = ctx.ui->localization().language();
    style.wrapWidth = maxWidth > 0 ? static_cast<int>(std::lround(maxWidth * sx)) : 0;
    if (!rendered_ || cachedText_ != text || !(cachedStyle_ == style)) {
        rendered_ = true;
        cachedImage_ = renderer->render(text, style);
        cachedText_ = text;
        cachedStyle_ = style;
    }
    if (!cachedImage_) return;
    // The text's box in local units, aligned inside the widget box and centred vertically.
    LocalBox box = localBox();
    float w = cachedImage_->width / sx, h = cachedImage_->height / sy;
    float x0 = alignment == TextAlignment::Left    ? box.x0
               : alignment == TextAlignment::Right ? box.x1 - w
                                                   : box.centre().x - w / 2;
    float y0 = box.centre().y - h / 2;
    // The renderer has coloured the text already.
    DrawItem item = makeItem({x0, y0, x0 + w, y0 + h}, ctx, Color{});
    item.kind = DrawItem::Kind::Image;
    item.image = cachedImage_;
    list.items.push_back(std::move(item));
}

}  // namespace quillo
