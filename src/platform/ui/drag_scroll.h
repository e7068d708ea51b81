// Put on an item inside a scroll view: drags that start on the item scroll the view (taps
// still reach the item's button).
#pragma once

#include "core/behaviour.h"
#include "platform/ui/pointer_listener.h"

namespace quillo {

class UiScrollView;

class UiDragScroll : public Behaviour, public UiPointerListener {
public:
    Ref<UiScrollView> scrollView;  // the nearest one above when not given

    void onStart() override;
    void onUiPress(bool pressed) override;
    void onUiDrag(Vec2 screenDelta) override;

private:
    UiScrollView* view();
};

}  // namespace quillo
