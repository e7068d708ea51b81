// Marks a world run by the authoring tools rather than by the game. A world service: the
// authoring tools provide one; the game and `quillo sim` never do.
#pragma once

namespace quillo {

struct AuthoringEnvironment {};

}  // namespace quillo
