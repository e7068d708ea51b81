// Lays its children out in cells: `maxPerLine` per line (0: one line), lines filled left to
// right and stacked downwards (or, arranged vertically, filled downwards and stacked to the
// right), optionally with the whole block centred on the grid's origin. It lays out again
// whenever its set of children changes, or on `Reposition`.
#pragma once

#include <vector>

#include "core/behaviour.h"

namespace quillo {

enum class GridArrangement { Horizontal = 0, Vertical = 1 };

class UiGrid : public Behaviour {
public:
    GridArrangement arrangement = GridArrangement::Horizontal;  // lines run across or down
    int maxPerLine = 0;                                         // cells per line; 0: all on one line
    float cellWidth = 100;                                      // local units
    float cellHeight = 100;                                     // local units
    bool centred = true;  // cells centred on this object; off: the first cell at it
    bool hideInactive = true;                                   // inactive children take no cell

    void Reposition();
    void onStart() override { Reposition(); }
    void onFrame() override;

private:
    std::vector<const SceneObject*> laidOut_;
};

}  // namespace quillo
