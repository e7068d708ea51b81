// Right-to-left shaping for Arabic script on GNU FriBidi: logical-order text in, text
// with its letters in their joined presentation forms and in visual order out, ready
// for a renderer that draws glyphs strictly left to right.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/line_breaker.h"

namespace quillo {

struct ShapeOptions {
    bool keepDiacritics = true;  // keep the harakat; false strips them before joining
    bool easternDigits = true;   // 0-9 in Arabic context become ٠-٩
};

// Shapes every paragraph ('\n'-separated) on its own; paragraphs keep their order.
// A paragraph with no right-to-left letter comes back exactly as it went in.
// Not idempotent: shaping the result again reverses it again.
std::string shapeRightToLeft(std::string_view utf8, const ShapeOptions& options = {});
std::u32string shapeRightToLeft(std::u32string_view text, const ShapeOptions& options = {});

// Shapes and wraps: lines are broken in reading order (so the first words of a sentence
// are on the top line), then each line is put in visual order. maxWidth <= 0: no wrap,
// one line per paragraph. `width` measures shaped text.
std::vector<std::u32string> shapeRightToLeftLines(std::u32string_view text, const ShapeOptions& options,
                                                  int maxWidth, const TextWidth& width);

}  // namespace quillo
