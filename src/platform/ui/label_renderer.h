// Turns text into images for labels and the overlay. The platform's text layer (shaping and
// rasterising) implements it; tests use a fake.
#pragma once

#include <memory>
#include <string>

#include "core/math.h"
#include "platform/render/draw_list.h"

namespace quillo {

struct LabelStyle {
    int pixelSize = 16;    // font size in screen pixels
    Color color;
    std::string language;  // a language name (ENG, ARA...), for shaping and font choice
    int wrapWidth = 0;     // screen pixels; 0 keeps the text on one line per newline
    bool operator==(const LabelStyle&) const = default;
};

class LabelRenderer {
public:
    virtual ~LabelRenderer() = default;
    // Null for empty text or when nothing can be drawn.
    virtual std::shared_ptr<const Image> render(const std::string& utf8, const LabelStyle& style) = 0;
    // Size in screen pixels of what render would produce.
    virtual Vec2 measure(const std::string& utf8, const LabelStyle& style) = 0;
};

}  // namespace quillo
