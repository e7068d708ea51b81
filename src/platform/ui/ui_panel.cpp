/*
 * Works out a panel's clip window and what the panels above a node add up to. The window goes from
 * panel units through the panel's frame into root space and then to pixels; the climb through the
 * parents multiplies alpha and intersects the windows.
 */
#include "platform/ui/ui_panel.h"

#include "core/scene_object.h"
#include "platform/ui/ui_root.h"

namespace quillo {

LocalBox UiPanel::clipBox() const {
    Vec2 c = clipCenter + clipOffset;
    return {c.x - clipSize.x / 2, c.y - clipSize.y / 2, c.x + clipSize.x / 2, c.y + clipSize.y / 2};
}

PixelRect UiPanel::clipOnScreen(const UiRoot& root, const Screen& screen) const {
    return clipOnScreen(root, screen, frameRelativeTo(sceneObject(), &root.sceneObject()));
}

PixelRect UiPanel::clipOnScreen(const UiRoot& root, const Screen& screen, const UiFrame& frameInRoot) const {
    LocalBox inRoot = boundsThrough(clipBox(), frameInRoot);
    // Root space has y up and the screen has y down, so the upper edge y1 becomes the top.
    Vec2 a = root.toScreen({inRoot.x0, inRoot.y1}, screen);  // top-left
    Vec2 b = root.toScreen({inRoot.x1, inRoot.y0}, screen);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

PanelContext panelContextOf(const SceneObject& node, const UiRoot& root, const Screen& screen) {
    PanelContext ctx;
    bool depthTaken = false;
    const SceneObject* stop = root.sceneObject().transform().parent();
    for (const SceneObject* o = &node; o && o != stop; o = o->transform().parent()) {
        const UiPanel* p = o->getComponent<UiPanel>();
        if (!p || !p->isActiveAndEnabled()) continue;
        // The climb starts at the node, so the first active panel met is the nearest, and it alone
        // gives the depth.
        if (!depthTaken) {
            ctx.panelDepth = p->depth;
            depthTaken = true;
        }
        ctx.alpha *= p->alpha;
        if (p->clipping) {
            PixelRect r = p->clipOnScreen(root, screen);
            ctx.clip = ctx.clip ? intersect(*ctx.clip, r) : r;
        }
    }
    return ctx;
}

}  // namespace quillo
