// The size of the screen (window or headless frame) in pixels, as a world service.
#pragma once

namespace quillo {

struct Screen {
    int width = 720;
    int height = 1280;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace quillo
