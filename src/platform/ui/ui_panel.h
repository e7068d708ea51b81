// A panel groups widgets: its depth orders whole groups, its alpha fades them, and with
// clipping on it shows its descendants only inside its clip region. Moving the panel by d
// and the clip offset by -d keeps the clip window in place while the content moves.
#pragma once

#include <optional>

#include "core/behaviour.h"
#include "platform/render/draw_list.h"
#include "platform/ui/ui_space.h"

namespace quillo {

class UiRoot;

class UiPanel : public Behaviour {
public:
    int depth = 0;              // draws above panels of lower depth
    float alpha = 1;            // opacity of its widgets, 0 to 1
    bool clipping = false;      // draws and takes presses only inside the clip window
    Vec2 clipCenter;            // in the panel's local units
    Vec2 clipSize{100, 100};    // clip window size, local units
    Vec2 clipOffset;            // added to `clipCenter` (a scroll view moves it)

    // The clip region in the panel's local space.
    LocalBox clipBox() const;
    // The clip region on screen (its bounds when rotated).
    PixelRect clipOnScreen(const UiRoot& root, const Screen& screen) const;
    // The same, given the panel's frame in the root's space.
    PixelRect clipOnScreen(const UiRoot& root, const Screen& screen, const UiFrame& frameInRoot) const;
};

// What the panels above a node (the node included) make of it.
struct PanelContext {
    int panelDepth = 0;
    float alpha = 1;
    std::optional<PixelRect> clip;
};
PanelContext panelContextOf(const SceneObject& node, const UiRoot& root, const Screen& screen);

}  // namespace quillo
