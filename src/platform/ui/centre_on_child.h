// Glides a scroll view so that one of this object's children sits at the centre of the
// view's window: the nearest one when a drag ends (counting where the drag's momentum would
// carry it), or one named by code. The finish list runs when the glide arrives.
#pragma once

#include "core/behaviour.h"
#include "core/callback_list.h"

namespace quillo {

class UiScrollView;

class UiCentreOnChild : public Behaviour {
public:
    float springStrength = 8;  // share of the way left covered per second
    CallbackList onFinished;   // run when the child is centred

    void Recenter();
    void centreOn(SceneObject& child);
    SceneObject* centredObject() const { return centred_.get(); }

private:
    UiScrollView* view() const;
    Ref<SceneObject> centred_;
};

}  // namespace quillo
