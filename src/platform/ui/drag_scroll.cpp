/*
 * Forwards presses and drags on this object to a scroll view, and ignores them when there is none.
 */
#include "platform/ui/drag_scroll.h"

#include "core/scene_object.h"
#include "platform/ui/scroll_view.h"

namespace quillo {

UiScrollView* UiDragScroll::view() {
    // The search starts at the parent and its result is kept; if nothing is found, the next call
    // searches again.
    if (!scrollView)
        for (SceneObject* o = transform().parent(); o; o = o->transform().parent())
            if (auto* v = o->getComponent<UiScrollView>()) {
                scrollView = Ref<UiScrollView>(v);
                break;
            }
    return scrollView.get();
}

void UiDragScroll::onStart() { view(); }

void UiDragScroll::onUiPress(bool pressed) {
    if (UiScrollView* v = view()) v->press(pressed);
}

void UiDragScroll::onUiDrag(Vec2 screenDelta) {
    if (UiScrollView* v = view()) v->drag(screenDelta);
}

}  // namespace quillo
