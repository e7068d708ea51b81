// Every subsystem's content rules, gathered for `quillo bake --check`.
#pragma once

#include "core/content_rules.h"

namespace quillo {

ContentRules gameContentRules();

}  // namespace quillo
