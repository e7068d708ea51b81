// What `quillo bake --check` demands of every rope and menu rope in a loaded scene: its
// links are there and are its children, its link templates exist, no link joint starts
// outside its limits, and an interactable rope has the gestures it needs.
#pragma once

namespace quillo {

class ContentRules;
void addRopeContentRules(ContentRules& rules);

}  // namespace quillo
