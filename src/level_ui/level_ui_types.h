// Registers the small helpers of the level interface template (worded counts, run score,
// default sprite tables).
#pragma once

namespace quillo {

class Registry;

void registerLevelUiTypes(Registry& registry);

}  // namespace quillo
