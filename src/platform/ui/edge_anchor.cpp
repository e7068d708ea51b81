/*
 * Works out the height of the chosen screen edge in root space, converts it to the parent's local
 * space, and moves the object there.
 */
#include "platform/ui/edge_anchor.h"

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_space.h"

namespace quillo {

void UiEdgeAnchor::place() {
    UiRoot* root = UiRoot::of(sceneObject());
    if (!root || root == sceneObject().getComponent<UiRoot>()) return;
    Screen screen = screenOf(world());
    float half = static_cast<float>(root->height()) / 2.0f;
    // The parent's frame in root space: the edge is found there, so nested objects work too.
    const SceneObject* parent = sceneObject().transform().parent();
    UiFrame frame = parent && parent != &root->sceneObject() ? frameRelativeTo(*parent, &root->sceneObject()) : UiFrame{};
    // With a root height of 720 and an offset of 40, the top gives 320 and the bottom -320.
    float rootY = edge == UiEdge::Top ? half - offset : -half + offset;
    Vec2 local = frame.unapply({frame.apply({0, 0}).x, rootY});
    Vec3 p = transform().localPosition();
    // Runs every frame, so the transform is written only when y differs; x and z are kept.
    if (p.y != local.y) transform().setLocalPosition({p.x, local.y, p.z});
    if (stretchWidth)
        if (auto* sprite = sceneObject().getComponent<UiSprite>()) {
            float scale = frame.scale.x != 0 ? frame.scale.x : 1.0f;
            // Dividing by the parent's scale cancels it: 1280 visible plus 20 extra at scale 2
            // gives a local width of 650.
            float width = (root->visibleWidth(screen) + extraWidth) / scale;
            if (sprite->size.x != width) sprite->size.x = width;
        }
}

}  // namespace quillo
