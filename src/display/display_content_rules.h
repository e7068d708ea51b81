// What `quillo bake --check` demands of every scene's display: a scene that shows anything
// (a camera or an interface root) carries a screen fit, and a label that shows localised
// text is shaped for right-to-left display (a `FixLabelText` on its object).
#pragma once

namespace quillo {

class ContentRules;

void addDisplayContentRules(ContentRules& rules);

}  // namespace quillo
