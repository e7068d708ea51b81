// Greedy line breaking for labels with a wrap width: breaks at spaces and between East
// Asian characters, and inside a word only when the word alone is wider than the line.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace quillo {

// A line as a half-open range of the paragraph, without the spaces it was broken at.
struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const LineRange&) const = default;
};

// Width in pixels of a piece of text as it will be drawn.
using TextWidth = std::function<int(std::u32string_view)>;

// Start: lines are filled from the first character on (left-to-right text, or logical
// order). End: lines are filled from the last character back, for text already in
// right-to-left visual order; the first range returned is still the top line.
enum class FillFrom { Start, End };

// Breaks one paragraph (no '\n' inside). maxWidth <= 0 means no wrapping: one line.
// An empty paragraph gives one empty line.
std::vector<LineRange> breakParagraph(std::u32string_view paragraph, int maxWidth, const TextWidth& width,
                                      FillFrom from = FillFrom::Start);

// Splits text at '\n' (a "\r\n" pair counts as one break) into paragraphs.
std::vector<std::u32string_view> splitParagraphs(std::u32string_view text);

}  // namespace quillo
