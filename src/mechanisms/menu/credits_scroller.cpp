#include "mechanisms/menu/credits_scroller.h"

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/ui/ui_panel.h"

namespace quillo {

void CreditsScroller::onStart() {
    startPos = sceneObject().transform().localPosition();
    if (!scrollView) scrollView = Ref<UiPanel>(sceneObject().getComponent<UiPanel>());
    if (UiPanel* panel = scrollView.get()) startClipOffset_ = panel->clipOffset;
    started_ = true;
}

void CreditsScroller::onEnable() {
    if (started_) StartScroll();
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

void CreditsScroller::StartScroll() {
    sceneObject().transform().setLocalPosition(startPos);
    if (!started_) return;  // nothing has moved yet
    // The window moved back as the panel rose; with the panel back, it goes back too.
    UiPanel* panel = scrollView.get();
    if (panel && &panel->sceneObject() == &sceneObject()) panel->clipOffset = startClipOffset_;
}

}  // namespace quillo
