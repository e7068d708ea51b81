#include "app/content_rule_list.h"

#include "app/menu_types.h"
#include "app/scene_content_rules.h"
#include "level/level_content_rules.h"
#include "rope/rope_content_rules.h"

namespace quillo {

// Each subsystem adds its rules here.
ContentRules gameContentRules() {
    ContentRules rules;
    addRopeContentRules(rules);
    addLevelContentRules(rules);
    addMenuContentRules(rules);
    addSceneContentRules(rules);
    return rules;
}

}  // namespace quillo
