/*
 * Builds the single rule set that content checks run: each subsystem adds its own rules to one
 * ContentRules value, and this code adds one more that joins two subsystems. That rule looks in a
 * loaded world for labels that a placeholder fills, and reports those without FixLabelText.
 */
#include "app/content_rule_list.h"

#include "app/menu_types.h"
#include "app/scene_content_rules.h"
#include "core/content.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "display/display_content_rules.h"
#include "display/fix_label_text.h"
#include "level/level_content_rules.h"
#include "level_ui/placeholder_label.h"
#include "platform/ui/label.h"
#include "rope/rope_content_rules.h"

namespace quillo {

namespace {
// A label that a placeholder fills with a localised sentence is localised too.
void checkFilledLabelsAreShaped(World& world, std::vector<ContentFault>& faults) {
    for (PlaceholderLabel* filler : world.findAll<PlaceholderLabel>(true)) {
        UiLabel* label = filler->target.get();
        // A placeholder without a target is passed over here, since there is no label to judge.
        // The fault names the label's path, not the placeholder's, because the label is the object
        // that lacks the component.
        if (!label || label->sceneObject().getComponent<FixLabelText>()) continue;
        faults.push_back({world.content().sceneFile(world.sceneName()).string(), label->sceneObject().path(),
                          "UiLabel", "a label filled with the localised '" + filler->key +
                                         "' has no FixLabelText: Arabic would show unjoined, left to right"});
    }
}
}  // namespace

// Each subsystem adds its rules here.
ContentRules gameContentRules() {
    ContentRules rules;
    addRopeContentRules(rules);
    addLevelContentRules(rules);
    addMenuContentRules(rules);
    addDisplayContentRules(rules);
    rules.add("shaped filled labels", checkFilledLabelsAreShaped);
    addSceneContentRules(rules);
    return rules;
}

}  // namespace quillo
