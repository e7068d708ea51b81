// Base of the visible UI pieces: a box of `size` virtual pixels around the object's origin
// (placed by `pivot`), a `depth` that orders drawing and hits inside its panel, a colour.
// Positions come from the object's transform, relative to the parent, in virtual pixels.
#pragma once

#include "core/behaviour.h"
#include "platform/render/draw_list.h"
#include "platform/ui/pointer_listener.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_space.h"

namespace quillo {

class UiRoot;
class UiSystem;

// What a widget needs to draw itself this frame.
struct UiDrawContext {
    const UiRoot& root;
    Screen screen;
    PanelContext panel;
    UiSystem* ui = nullptr;  // text renderer, atlases, language; may be null
    const UiFrame* frame = nullptr;  // the widget's frame in `root`, when the caller knows it
};

// A local box as the draw list wants it: screen rectangle of the unrotated box, rotated
// about its centre.
struct ScreenBox {
    PixelRect dest;
    float rotation = 0;
    bool flipX = false, flipY = false;
};

class UiWidget : public Behaviour, public UiPointerTarget {
public:
    Vec2 size{100, 100};     // box, virtual pixels (local units)
    Vec2 pivot{0.5f, 0.5f};  // (0,0) bottom-left of the box, (1,1) top-right
    int depth = 0;           // draws and is hit above lower depths in its panel
    Color color;             // multiplies the drawing, RGBA 0 to 1

    // The box in the widget's own local units.
    LocalBox localBox() const;
    UiRoot* root() const;
    UiFrame frameInRoot() const;
    ScreenBox toScreenBox(const LocalBox& box, const UiRoot& root, const Screen& screen) const;
    static ScreenBox toScreenBox(const LocalBox& box, const UiFrame& frameInRoot, const UiRoot& root, const Screen& screen);
    // The local point under a screen pixel.
    Vec2 localPointOf(Vec2 screen) const;

    // HitArea: inside the box and inside every clipping panel above.
    bool hitsScreenPoint(Vec2 screen) const override;
    float hitPriority() const override;
    // Plain widgets take presses only for the pointer listeners on their object, and only
    // when no control (button, slider) on the object speaks for it.
    bool catchesPointer() const override;
    virtual bool isControl() const { return false; }

    virtual void appendDrawItems(DrawList& /*list*/, const UiDrawContext& /*ctx*/) {}

protected:
    // A draw item filling `box`, with panel alpha and clip applied.
    DrawItem makeItem(const LocalBox& box, const UiDrawContext& ctx, Color tint) const;
    // The widget's frame in the draw context's root.
    UiFrame frameIn(const UiDrawContext& ctx) const;
};

}  // namespace quillo
