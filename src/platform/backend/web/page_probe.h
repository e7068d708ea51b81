// What the page may ask the running game, for the browser test and for anyone curious in the
// console: the scene shown, a stored setting, where a world point is on the canvas, and the
// frame cost of a scene. Read-only: nothing here changes the game.
#pragma once

namespace quillo {

class Session;

// From now on the probe answers about this game (the page runs one).
void exposeToPage(Session& session);

}  // namespace quillo
