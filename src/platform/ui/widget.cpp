/*
 * Turns a widget's local box into screen pixels for drawing, and turns screen points back into
 * local units for hit tests. Both directions go through the object's frame relative to the UI
 * root, so the drawn box and the hit box agree. Panels above add alpha, a clip rectangle and a
 * depth: drawing takes them from the draw context, hit tests look them up on each call.
 */
#include "platform/ui/widget.h"

#include <cmath>

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/ui/ui_root.h"

namespace quillo {

LocalBox UiWidget::localBox() const {
    // Size 100 by 40 with pivot (0.5, 0) gives a box from (-50, 0) to (50, 40).
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    return {x0, y0, x0 + size.x, y0 + size.y};
}

UiRoot* UiWidget::root() const { return UiRoot::of(sceneObject()); }

UiFrame UiWidget::frameInRoot() const {
    UiRoot* r = root();
    return frameRelativeTo(sceneObject(), r ? &r->sceneObject() : nullptr);
}

ScreenBox UiWidget::toScreenBox(const LocalBox& box, const UiRoot& r, const Screen& screen) const {
    return toScreenBox(box, frameRelativeTo(sceneObject(), &r.sceneObject()), r, screen);
}

ScreenBox UiWidget::toScreenBox(const LocalBox& box, const UiFrame& f, const UiRoot& r, const Screen& screen) {
    float k = r.pixelsPerUnit(screen);
    Vec2 centre = r.toScreen(f.apply(box.centre()), screen);
    // The sign of the scale is dropped here and kept in the flip flags: a box 100 wide at scale -2
    // with k = 0.5 gets w = 100 and flipX set.
    float w = std::fabs(box.width() * f.scale.x) * k, h = std::fabs(box.height() * f.scale.y) * k;
    ScreenBox out;
    out.dest = {centre.x - w / 2, centre.y - h / 2, w, h};
    out.rotation = f.rotation;
    out.flipX = f.scale.x < 0;
    out.flipY = f.scale.y < 0;
    return out;
}

Vec2 UiWidget::localPointOf(Vec2 screen) const {
    UiRoot* r = root();
    // This default point cannot be told from a real one, so hitsScreenPoint checks for a root
    // before it asks.
    if (!r) return {};
    Screen s = screenOf(world());
    return frameRelativeTo(sceneObject(), &r->sceneObject()).unapply(r->fromScreen(screen, s));
}

bool UiWidget::hitsScreenPoint(Vec2 screen) const {
    UiRoot* r = root();
    if (!r || !isActiveAndEnabled()) return false;
    Screen s = screenOf(world());
    PanelContext panel = panelContextOf(sceneObject(), *r, s);
    if (panel.clip && !pixelRectContains(*panel.clip, screen)) return false;
    return localBox().contains(localPointOf(screen));
}

float UiWidget::hitPriority() const {
    UiRoot* r = root();
    int panelDepth = r ? panelContextOf(sceneObject(), *r, screenOf(world())).panelDepth : 0;
    // Panel depth outweighs widget depth while depths within a panel span less than 1000: panel 2,
    // depth 5 adds 2005 and beats panel 1, depth 900, which adds 1900.
    return kUiHitPriorityBase + static_cast<float>(panelDepth) * 1000.0f + static_cast<float>(depth);
}

bool UiWidget::catchesPointer() const {
    bool otherControl = false;
    sceneObject().forEachComponent<UiWidget>([&](UiWidget& w) { otherControl = otherControl || (&w != this && w.isControl()); });
    if (otherControl) return false;
    for (auto& c : sceneObject().components())
        if (dynamic_cast<UiPointerListener*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

UiFrame UiWidget::frameIn(const UiDrawContext& ctx) const {
    return ctx.frame ? *ctx.frame : frameRelativeTo(sceneObject(), &ctx.root.sceneObject());
}

DrawItem UiWidget::makeItem(const LocalBox& box, const UiDrawContext& ctx, Color tint) const {
    ScreenBox sb = toScreenBox(box, frameIn(ctx), ctx.root, ctx.screen);
    DrawItem item;
    item.dest = sb.dest;
    item.rotation = sb.rotation;
    item.flipX = sb.flipX;
    item.flipY = sb.flipY;
    item.color = tint;
    item.color.a *= ctx.panel.alpha;
    if (ctx.panel.clip) {
        item.clip = true;
        item.clipRect = *ctx.panel.clip;
    }
    return item;
}

}  // namespace quillo
