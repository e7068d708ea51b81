// Keeps an interface object at the top or bottom edge of the visible interface whatever the
// screen's shape (the header, the footer and what sits on them), and can stretch its sprite
// across the visible width.
#pragma once

#include <cstdint>

#include "core/behaviour.h"

namespace quillo {

enum class UiEdge : std::int32_t { Top = 0, Bottom = 1 };

class UiEdgeAnchor : public Behaviour {
public:
    UiEdge edge = UiEdge::Top;  // screen edge the object keeps to
    float offset = 0;           // virtual pixels from the edge towards the centre
    bool stretchWidth = false;  // the sprite on this object spans the visible width
    float extraWidth = 0;       // added to the stretched width (overhang past the edges)

    // Places the object now; also done every frame, as the screen fit may change the root.
    void place();
    void onStart() override { place(); }
    void onFrame() override { place(); }
};

}  // namespace quillo
