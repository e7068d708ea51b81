// The level menu's page indicator: a stepped bar with one dot per page, the dot of the page
// in view highlighted. The highlight moves only when the value has moved by more than 0.1
// since the last move.
#pragma once

#include <cstdint>
#include <vector>

#include "core/behaviour.h"
#include "core/ref.h"
#include "platform/ui/progress_bar.h"
#include "core/asset_ref.h"

namespace quillo {

class DottedcrollBarDot : public Behaviour {
public:
    Ref<SceneObject> SelectionSprite;  // the highlight
    std::int32_t Width = 0;            // scene content only: the dot's width, UI virtual pixels
    std::int32_t Height = 0;           // scene content only: its height, UI virtual pixels

    void Select();
    void Deselct();
};

class DottedScrollBar : public UiProgressBar {
public:
    std::vector<Ref<DottedcrollBarDot>> Dots;  // one per step, in order
    TemplateRef DotTemplate;                   // scene content only: the dot's template

    void ForceUpdate() override;

    int CurrentActiveDot() const { return currentActiveDot; }

private:
    std::int32_t currentActiveDot = 0;
    float lastValue = -1;
};

}  // namespace quillo
