/*
 * Flattens the interface into one list, parents before their children, carrying panel effects and
 * frames down the tree so that no node has to climb for them.
 */
#include "platform/ui/ui_tree.h"

#include "core/world.h"
#include "platform/ui/ui_root.h"

namespace quillo {

namespace {

// The context is passed by value, so what a panel changes reaches its own subtree and not its
// siblings.
void walk(SceneObject& o, UiRoot& root, PanelContext ctx, const UiFrame& frame, const Screen& screen,
          std::vector<UiEntry>& out) {
    // Ends the whole branch: the children of an inactive or dying object are left out too.
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    if (const UiPanel* p = o.getComponent<UiPanel>(); p && p->isActiveAndEnabled()) {
        ctx.panelDepth = p->depth;
        ctx.alpha *= p->alpha;
        if (p->clipping) {
            PixelRect r = p->clipOnScreen(root, screen, frame);
            ctx.clip = ctx.clip ? intersect(*ctx.clip, r) : r;
        }
    }
    out.push_back({&o, &root, ctx, static_cast<int>(out.size()), frame});
    for (SceneObject* child : o.transform().children()) walk(*child, root, ctx, childFrame(frame, *child), screen, out);
}

}  // namespace

void collectUiObjects(World& world, const Screen& screen, std::vector<UiEntry>& out) {
    out.clear();
    world.forEach<UiRoot>([&](UiRoot& root) {
        if (!root.isActiveAndEnabled()) return;
        SceneObject* parent = root.sceneObject().transform().parent();
        if (parent && UiRoot::of(*parent)) return;  // inside another root: walked with it
        root.applyScale();
        // Starts from the identity frame, so the root's own position and scale stay out of the
        // entries.
        walk(root.sceneObject(), root, PanelContext{}, UiFrame{}, screen, out);
    });
}

std::vector<UiEntry> collectUiObjects(World& world, const Screen& screen) {
    std::vector<UiEntry> out;
    collectUiObjects(world, screen, out);
    return out;
}

}  // namespace quillo
