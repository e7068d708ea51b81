// The root of an interface: its children are laid out in virtual pixels, and the root's
// virtual height spans the screen's height (widths follow the screen's aspect). Root space
// has its origin at the screen centre, y up.
#pragma once

#include "core/behaviour.h"
#include "core/math.h"
#include "platform/render/screen.h"

namespace quillo {

class UiRoot : public Behaviour {
public:
    // Virtual pixels from the bottom to the top of the screen; larger makes the UI smaller.
    int virtualHeight = 2560;
    // The widest aspect (width / height) the interface is laid out for; 0 for the whole
    // screen. The screen fit sets it on screens that get side bars, so that edge anchors
    // and layout checks keep to the same centred column as the camera.
    float columnAspect = 0;

    int height() const { return virtualHeight > 0 ? virtualHeight : 1; }
    void setVirtualHeight(int h);
    float virtualWidth(const Screen& screen) const { return static_cast<float>(height()) * screen.aspect(); }
    // The width of the column the interface uses, in virtual pixels (centred on the screen).
    float visibleWidth(const Screen& screen) const;
    float pixelsPerUnit(const Screen& screen) const { return static_cast<float>(screen.height) / height(); }

    Vec2 toScreen(Vec2 rootPoint, const Screen& screen) const;
    Vec2 fromScreen(Vec2 pixel, const Screen& screen) const;

    // The root's own scale is world units per virtual pixel (2 / virtual height, as if a
    // camera of half-height 1 looked at it), so physics under a UI root stays in sane units
    // and code that converts root units to world units multiplies by the root's scale.
    void applyScale();
    void onAttached() override { applyScale(); }

    // The root the object belongs to (itself or its nearest ancestor with one), or null.
    static UiRoot* of(const SceneObject& object);
};

}  // namespace quillo
