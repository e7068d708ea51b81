#include "app/content_rule_list.h"

#include "rope/rope_content_rules.h"

namespace quillo {

// Each subsystem adds its rules here.
ContentRules gameContentRules() {
    ContentRules rules;
    addRopeContentRules(rules);
    return rules;
}

}  // namespace quillo
