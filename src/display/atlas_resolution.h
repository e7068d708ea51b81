// The atlas resolutions the graphics setting can name.
#pragma once

#include <cstdint>

namespace quillo {

enum class AtlasResolution : std::int32_t { SD = 0, HD = 1, UD = 2 };

}  // namespace quillo
