// Rules every loaded scene must follow whatever its kind: something in it, colliders Box2D
// can build, and no two objects of one parent sharing a name (paths would find only one).
#pragma once

#include "core/content_rules.h"

namespace quillo {

void addSceneContentRules(ContentRules& rules);

}  // namespace quillo
