// How a label's text is to be drawn: language (which picks the font), size, colour,
// wrapping, alignment and right-to-left handling.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/text/arabic_shaper.h"

namespace quillo {

struct TextColour {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
    std::string language = "ENG";  // language name: picks the primary font
    int pixelSize = 24;            // font size in pixels per em
    TextColour colour;
    int wrapWidth = 0;             // widest line in pixels; 0: lines break only at '\n'
    TextAlign align = TextAlign::Left;  // lines against each other, inside the image

    // The text is in logical order and is shaped here, after line breaking, so wrapped
    // Arabic reads top to bottom.
    std::optional<ShapeOptions> rightToLeft;

    // The text already came out of shapeRightToLeft (visual order): wrapping fills lines
    // from its right end. Takes precedence over `rightToLeft`, so text is never shaped twice.
    bool shapedRightToLeft = false;
};

}  // namespace quillo
