// Whether a draw item can show on screen: its box (rotated about its pivot) must meet the
// screen and its clip. Items that cannot are dropped before they reach the draw list.
#pragma once

#include <cstddef>

#include "platform/render/draw_list.h"
#include "platform/render/screen.h"

namespace quillo {

bool canBeSeen(const DrawItem& item, const Screen& screen);
// Removes the unseen items from list.items[first...], keeping the order of the rest.
void dropUnseen(DrawList& list, size_t first, const Screen& screen);
// Drops everything beneath the last item that hides the whole screen, and the clear.
void dropCovered(DrawList& list, const Screen& screen);

}  // namespace quillo
