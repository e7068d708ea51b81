#include "hints/tutorial.h"

#include "core/component.h"
#include "core/world.h"
#include "platform/ui/property_binding.h"

namespace quillo {

std::string memberText(const PropertyRef& property) {
    Component* target = property.target.get();
    if (!target) return {};
    return UiPropertyBinding::textOf(property.read(target->world().registry()));
}

namespace {
// An unset or vanished reference never meets its condition, even an empty expected text.
bool matches(const PropertyRef& property, const std::string& expected) {
    return property.target && memberText(property) == expected;
}
}  // namespace

bool Tutorial::CheckStartCondition() const { return matches(startConditionObjectProperty, startConditionvalue); }

bool Tutorial::CheckFinishCondition() const { return matches(endConditionObjectProperty, endConditionvalue); }

}  // namespace quillo
