// The size of the screen (window or headless frame) in pixels, as a world service.
#pragma once

namespace quillo {

// The playing field the levels were tuned on (the default screen's width): lengths that level
// authors give in pixels are pixels of a field this wide, so they mean the same stretch of the
// field on every screen.
constexpr float kReferenceFieldWidth = 720;

struct Screen {
    int width = 720;
    int height = 1280;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace quillo
