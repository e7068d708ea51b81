// Draws UTF-8 text into RGBA images with SDL2_ttf, and measures it, without a window or
// display: fonts per language with per-character fallback, wrapping, alignment, and
// right-to-left Arabic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font_cache.h"
#include "platform/text/font_resolver.h"
#include "platform/text/rgba_image.h"
#include "platform/text/text_style.h"

namespace quillo {

class Log;

struct TextBlock {
    RgbaImage image;  // filled by render(); measure() leaves it empty
    int width = 0;    // the widest line, in pixels
    int height = 0;   // lineCount × lineHeight
    int lineHeight = 0;
    int lineCount = 0;
    std::vector<FontFace> fonts;  // faces the text is drawn with, the primary first
    std::string error;            // why the text could not be drawn; empty when it was

    bool ok() const { return error.empty(); }
};

class TextRenderer {
public:
    TextRenderer(FontResolver& resolver, FontCache& cache, Log& log);

    // Empty text gives an empty image. On failure the image is empty, `error` says why
    // and the log has it too.
    TextBlock render(std::string_view utf8, const TextStyle& style);
    TextBlock measure(std::string_view utf8, const TextStyle& style);

private:
    TextBlock layOut(std::string_view utf8, const TextStyle& style, bool draw);
    void fail(TextBlock& block, std::string message);

    FontResolver& resolver_;
    FontCache& cache_;
    Log& log_;
};

}  // namespace quillo
