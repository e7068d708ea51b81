#include "mechanisms/menu/credits_scroller.h"

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/ui/ui_panel.h"

namespace quillo {

void CreditsScroller::onStart() {
    startPos = sceneObject().transform().localPosition();
    if (!scrollView) scrollView = Ref<UiPanel>(sceneObject().getComponent<UiPanel>());
}

void CreditsScroller::onFrame() {
    UiPanel* panel = scrollView.get();
    if (!panel) return;
    Transform& t = panel->sceneObject().transform();
    Vec3 p = t.localPosition();
    if (p.y >= parentEndY) return;
    float d = Speed * world().deltaTime();
    t.setLocalPosition({p.x, p.y + d, p.z});
    panel->clipOffset.y -= d;
}

void CreditsScroller::StartScroll() { sceneObject().transform().setLocalPosition(startPos); }

}  // namespace quillo
