#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/world.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_system.h"

namespace quillo {
namespace {

bool sameBox(const LocalBox& a, const LocalBox& b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

}  // namespace

void UiLabel::refreshLocalisation() {
    if (key.empty()) return;
    auto* loc = world().services().find<Localization>();
    if (!loc || loc->revision() == readRevision_) return;
    readRevision_ = loc->revision();
    text = loc->text(key);
}

LabelStyle UiLabel::fit(LabelRenderer& renderer, const std::string& text, LabelStyle base, float boxWidth,
                        float boxHeight, int floorPixels, int wrapPixels) {
    floorPixels = std::clamp(floorPixels, 1, base.pixelSize);
    auto fits = [&](const LabelStyle& s) {
        Vec2 m = renderer.measure(text, s);
        return std::pair{m.x <= boxWidth + 0.5f && m.y <= boxHeight + 0.5f, m};
    };
    // Shrinking, the next size comes from how far the text overshoots, so a few measures do.
    auto shrink = [&](int size, Vec2 m, bool wrapped) {
        float share = std::min(m.x > 0 ? boxWidth / m.x : 1.0f, m.y > 0 ? boxHeight / m.y : 1.0f);
        if (wrapped) share = std::sqrt(std::max(share, 0.0f));
        int next = static_cast<int>(std::floor(static_cast<float>(size) * share));
        return std::max(floorPixels, std::min(size - 1, next));
    };
    LabelStyle s = base;
    s.wrapWidth = 0;
    for (;;) {
        auto [ok, m] = fits(s);
        if (ok) return s;
        if (s.pixelSize <= floorPixels) break;
        s.pixelSize = shrink(s.pixelSize, m, false);
    }
    if (wrapPixels <= 0) return s;
    s = base;
    s.wrapWidth = std::max(1, std::min(wrapPixels, static_cast<int>(boxWidth)));
    for (;;) {
        auto [ok, m] = fits(s);
        if (ok || s.pixelSize <= floorPixels) return s;
        s.pixelSize = shrink(s.pixelSize, m, true);
    }
}

void UiLabel::appendDrawItems(DrawList& list, const UiDrawContext& ctx) {
    LabelRenderer* renderer = ctx.ui ? ctx.ui->textRenderer() : nullptr;
    if (!renderer || text.empty()) return;
    // Text is sized in its nearest root, which is the drawn root unless roots are nested.
    UiFrame f = ctx.frame && root() == &ctx.root ? *ctx.frame : frameInRoot();
    float k = ctx.root.pixelsPerUnit(ctx.screen);
    float sx = std::fabs(f.scale.x) * k, sy = std::fabs(f.scale.y) * k;  // screen px per local unit
    if (sx <= 0 || sy <= 0) return;
    LabelStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * sy)));
    style.color = color;
    style.language = ctx.ui->localization().language();
    int wrap = maxWidth > 0 ? static_cast<int>(std::lround(maxWidth * sx)) : 0;
    LocalBox box = localBox();
    Vec2 boxPixels{box.width() * sx, box.height() * sy};
    Vec2 scale{sx, sy};
    bool scaleMoving = scale != lastScale_;
    lastScale_ = scale;
    bool sameDrawing = rendered_ && cachedStyle_ == style && cachedBox_ == boxPixels;
    // While only the scale is on the move (a pulse, a pop), the text drawn last is stretched,
    // up to a quarter either way, rather than drawn again every frame; once the scale holds
    // still the text is drawn afresh at its size.
    auto near = [](float now, float then) { return then > 0 && now >= then * 0.8f && now <= then * 1.25f; };
    bool stretched = rendered_ && scaleMoving && near(sx, cachedScale_.x) && near(sy, cachedScale_.y) &&
                     sameBox(cachedLocalBox_, box) && cachedFontSize_ == fontSize &&
                     cachedMaxWidth_ == maxWidth && cachedStyle_.color == style.color &&
                     cachedStyle_.language == style.language && cachedStyle_.wrapWidth == style.wrapWidth;
    if (!(sameDrawing || stretched) || cachedText_ != text) {
        rendered_ = true;
        int floorPixels = static_cast<int>(std::lround(style.pixelSize * kSmallestFontShare));
        fittedStyle_ = fit(*renderer, text, style, boxPixels.x, boxPixels.y, floorPixels, wrap);
        cachedImage_ = renderer->render(text, fittedStyle_);
        cachedText_ = text;
        cachedStyle_ = style;
        cachedBox_ = boxPixels;
        cachedScale_ = scale;
        cachedLocalBox_ = box;
        cachedFontSize_ = fontSize;
        cachedMaxWidth_ = maxWidth;
    }
    if (!cachedImage_) return;
    // The text's box in local units, aligned inside the widget box and centred vertically.
    float w = cachedImage_->width / cachedScale_.x, h = cachedImage_->height / cachedScale_.y;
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
