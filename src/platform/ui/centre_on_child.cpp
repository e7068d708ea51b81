/*
 * Picks a child of this object and springs the enclosing scroll view until that child is at the
 * window's centre. `Recenter` chooses the nearest active child and hands it to `centreOn`, which
 * also accepts a child directly. Both measure positions relative to the scroll view's object.
 */
#include "platform/ui/centre_on_child.h"

#include <limits>

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/ui/scroll_view.h"

namespace quillo {

UiScrollView* UiCentreOnChild::view() const {
    for (SceneObject* o = &sceneObject(); o; o = o->transform().parent())
        if (auto* v = o->getComponent<UiScrollView>()) return v;
    return nullptr;
}

void UiCentreOnChild::Recenter() {
    UiScrollView* v = view();
    if (!v) return;
    // Where the window's centre will be over the content once the momentum is spent.
    Vec2 aim = v->viewBounds().centre() - v->predictedTravel();
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (SceneObject* child : transform().children()) {
        if (!child->activeInHierarchy()) continue;
        Vec2 p = frameRelativeTo(*child, &v->sceneObject()).origin;
        float d = (p - aim).length();
        // The strict comparison lets the earlier child win a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = child;
        }
    }
    if (best) centreOn(*best);
}

void UiCentreOnChild::centreOn(SceneObject& child) {
    UiScrollView* v = view();
    if (!v) return;
    // Set before the glide starts, so `centredObject` already names the child while it is still
    // moving in.
    centred_ = Ref<SceneObject>(&child);
    Vec2 p = frameRelativeTo(child, &v->sceneObject()).origin;
    Vec2 delta = v->viewBounds().centre() - p;
    // A locked axis must not move: in a horizontal view a delta of (30, -12) becomes (30, 0).
    if (v->movement == ScrollMovement::Horizontal) delta.y = 0;
    if (v->movement == ScrollMovement::Vertical) delta.x = 0;
    // The callback holds a `Ref` instead of `this`, and skips the finish list if the component is
    // gone by then.
    Ref<UiCentreOnChild> self(this);
    v->springBy(delta, springStrength, [self] {
        if (UiCentreOnChild* c = self.get()) c->onFinished.run(c->world());
    });
}

}  // namespace quillo
