/*
 * Shortens a draw list without changing the picture, in two independent ways. canBeSeen compares
 * an item's bounding box with the screen and the clip, and dropUnseen uses it to filter the tail
 * of a list. dropCovered works from the other side: items later in the list are painted over
 * earlier ones, so whatever lies before a full-screen opaque item can go.
 */
#include "platform/render/visible_items.h"

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {

struct Span {
    float minX, minY, maxX, maxY;
};

Span boundsOf(const DrawItem& item) {
    const PixelRect& d = item.dest;
    if (item.rotation == 0) return {d.x, d.y, d.x + d.w, d.y + d.h};
    // The rotated box lies within the circle about the pivot through its farthest corner.
    float px = d.x + item.pivot.x * d.w, py = d.y + item.pivot.y * d.h;
    // The farther side counts on each axis. A 100 by 100 box with its pivot at 0.5, 0.5 gets rx =
    // ry = 50 and r of about 70.7, so the result may be too large but does not cut off a corner.
    float rx = std::max(item.pivot.x, 1 - item.pivot.x) * std::abs(d.w);
    float ry = std::max(item.pivot.y, 1 - item.pivot.y) * std::abs(d.h);
    float r = std::sqrt(rx * rx + ry * ry);
    return {px - r, py - r, px + r, py + r};
}

bool meets(const Span& s, const PixelRect& r) {
    // Strict comparisons: a box that merely touches an edge, such as one starting at x = screen
    // width, does not meet it.
    return s.maxX > r.x && s.minX < r.x + r.w && s.maxY > r.y && s.minY < r.y + r.h;
}

}  // namespace

bool canBeSeen(const DrawItem& item, const Screen& screen) {
    if (item.color.a <= 0) return false;
    Span s = boundsOf(item);
    if (!meets(s, PixelRect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)})) return false;
    return !item.clip || meets(s, item.clipRect);
}

void dropUnseen(DrawList& list, size_t first, const Screen& screen) {
    // `first` must not exceed the number of items.
    auto begin = list.items.begin() + static_cast<std::ptrdiff_t>(first);
    list.items.erase(std::remove_if(begin, list.items.end(), [&](const DrawItem& i) { return !canBeSeen(i, screen); }),
                     list.items.end());
}

namespace {

bool hidesScreen(const DrawItem& item, const Screen& screen) {
    // Whole turns such as 360 pass; a quarter turn is refused even if it would still cover the
    // screen.
    if (!item.opaque || item.color.a < 1 || item.fillAmount < 1 || std::fmod(item.rotation, 360.0f) != 0) return false;
    PixelRect full{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    auto covers = [&](const PixelRect& r) {
        return r.x <= full.x && r.y <= full.y && r.x + r.w >= full.w && r.y + r.h >= full.h;
    };
    return covers(item.dest) && (!item.clip || covers(item.clipRect));
}

}  // namespace

void dropCovered(DrawList& list, const Screen& screen) {
    // Searching from the back finds the topmost cover first, and `i-- > 0` lets the unsigned index
    // reach 0 and copes with an empty list.
    for (size_t i = list.items.size(); i-- > 0;) {
        if (!hidesScreen(list.items[i], screen)) continue;
        // The covering item moves to the front: with five items and the cover at index 3, items 0
        // to 2 go and two remain.
        list.items.erase(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(i));
        list.clearFirst = false;
        // A plain rectangle over everything is what a clear does, faster.
        if (list.items.front().kind == DrawItem::Kind::Rect) {
            // The colour has to be copied before the erase removes the item that holds it.
            list.clearColor = list.items.front().color;
            list.items.erase(list.items.begin());
            list.clearFirst = true;
        }
        return;
    }
}

}  // namespace quillo
