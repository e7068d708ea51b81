/*
 * Places the children on a grid and remembers which ones it placed, in order, so that each frame
 * can tell cheaply whether the layout is out of date.
 */
#include "platform/ui/grid.h"

#include <algorithm>

#include "core/scene_object.h"

namespace quillo {

void UiGrid::Reposition() {
    std::vector<SceneObject*> cells;
    for (SceneObject* c : transform().children())
        if (!hideInactive || c->activeSelf()) cells.push_back(c);
    // Stored before the early return, so an emptied grid also matches on the next frame.
    laidOut_.assign(cells.begin(), cells.end());
    int n = static_cast<int>(cells.size());
    if (n == 0) return;
    int perLine = maxPerLine > 0 ? std::min(maxPerLine, n) : n;
    // Rounds up so a part-filled line counts: 7 cells at 3 per line make 3 lines.
    int lines = (n + perLine - 1) / perLine;
    bool horizontal = arrangement == GridArrangement::Horizontal;
    int cols = horizontal ? perLine : lines, rows = horizontal ? lines : perLine;
    // Three columns 100 wide start at -100, giving -100, 0 and 100. Rows start at a positive y
    // because they step downwards.
    float offsetX = centred ? -(cols - 1) * cellWidth / 2 : 0;
    float offsetY = centred ? (rows - 1) * cellHeight / 2 : 0;
    for (int i = 0; i < n; ++i) {
        int along = i % perLine, line = i / perLine;
        int col = horizontal ? along : line, row = horizontal ? line : along;
        Vec3 p = cells[i]->transform().localPosition();
        cells[i]->transform().setLocalPosition({offsetX + col * cellWidth, offsetY - row * cellHeight, p.z});
    }
}

void UiGrid::onFrame() {
    // Compares in place: laying out again only when a child came, went or was switched.
    size_t i = 0;
    bool same = true;
    for (SceneObject* c : transform().children()) {
        if (hideInactive && !c->activeSelf()) continue;
        // Compares by position, so reordered children also cause a new layout.
        if (i >= laidOut_.size() || laidOut_[i] != c) {
            same = false;
            break;
        }
        ++i;
    }
    // The count check catches children lost from the end, where the loop meets no mismatch.
    if (!same || i != laidOut_.size()) Reposition();
}

}  // namespace quillo
