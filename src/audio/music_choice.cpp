#include "audio/music_choice.h"

#include "core/random.h"

namespace quillo {

std::optional<int> pickLevelTrack(Random& random, int first, int count) {
    if (count <= first) return std::nullopt;
    return random.range(first, count - 1);  // the end is exclusive: count − 1 is never picked
}

}  // namespace quillo
