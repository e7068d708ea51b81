#include "platform/text/line_breaker.h"

#include <algorithm>
#include <string>

#include "platform/text/char_classes.h"

namespace quillo {

namespace {

// May a line end between text[i - 1] and text[i] (i inside the text)?
bool canBreakBefore(std::u32string_view text, std::size_t i) {
    const char32_t before = text[i - 1];
    const char32_t after = text[i];
    if (isBreakSpace(after)) return false;  // breaks go after a run of spaces
    if (isBreakSpace(before)) return true;
    if (isClosingPunctuation(after) || isOpeningPunctuation(before)) return false;
    return isEastAsianWide(before) || isEastAsianWide(after);
}

std::size_t skipSpaces(std::u32string_view text, std::size_t i) {
    while (i < text.size() && isBreakSpace(text[i])) ++i;
    return i;
}

std::size_t trimTrailingSpaces(std::u32string_view text, std::size_t begin, std::size_t end) {
    while (end > begin && isBreakSpace(text[end - 1])) --end;
    return end;
}

// The largest end in (begin, limit] at which text[begin, end) fits, at least one character.
std::size_t fitCharacters(std::u32string_view text, std::size_t begin, std::size_t limit, int maxWidth,
                          const TextWidth& width) {
    std::size_t end = begin + 1;
    while (end < limit && width(text.substr(begin, end + 1 - begin)) <= maxWidth) ++end;
    return end;
}

std::vector<LineRange> breakFromStart(std::u32string_view text, int maxWidth, const TextWidth& width) {
    if (maxWidth <= 0 || text.empty()) return {LineRange{0, text.size()}};

    std::vector<LineRange> lines;
    std::size_t lineBegin = 0;
    while (lineBegin < text.size()) {
        // Walk the break opportunities; keep the last one whose line still fits.
        std::size_t fitEnd = lineBegin;  // end of the longest fitting line, spaces trimmed
        std::size_t fitNext = lineBegin;
        std::size_t firstWordEnd = lineBegin;
        for (std::size_t i = lineBegin + 1; i <= text.size(); ++i) {
            if (i < text.size() && !canBreakBefore(text, i)) continue;
            const std::size_t end = trimTrailingSpaces(text, lineBegin, i);
            if (end == lineBegin) continue;  // nothing but spaces yet
            if (firstWordEnd == lineBegin) firstWordEnd = end;
            if (width(text.substr(lineBegin, end - lineBegin)) > maxWidth) break;
            fitEnd = end;
            fitNext = i;
        }
        if (firstWordEnd == lineBegin) {
            // Only spaces: the paragraph holds no text to lay out.
            lines.push_back({lineBegin, lineBegin});
            break;
        }
        if (fitEnd == lineBegin) {
            // Not even the first word fits: cut it where the width runs out.
            fitEnd = fitCharacters(text, lineBegin, firstWordEnd, maxWidth, width);
            fitNext = skipSpaces(text, fitEnd);
        }
        lines.push_back({lineBegin, fitEnd});
        lineBegin = fitNext;
    }
    return lines;
}

}  // namespace

std::vector<LineRange> breakParagraph(std::u32string_view paragraph, int maxWidth, const TextWidth& width,
                                      FillFrom from) {
    if (from == FillFrom::Start) return breakFromStart(paragraph, maxWidth, width);

    // Filling from the end is filling the reversed text from its start.
    const std::u32string reversed(paragraph.rbegin(), paragraph.rend());
    const TextWidth reversedWidth = [&](std::u32string_view piece) {
        const std::u32string original(piece.rbegin(), piece.rend());
        return width(original);
    };
    std::vector<LineRange> lines = breakFromStart(reversed, maxWidth, reversedWidth);
    const std::size_t n = paragraph.size();
    for (LineRange& line : lines) line = {n - line.end, n - line.begin};
    return lines;
}

std::vector<std::u32string_view> splitParagraphs(std::u32string_view text) {
    std::vector<std::u32string_view> paragraphs;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\n') continue;
        std::size_t end = i;
        if (end > begin && text[end - 1] == U'\r') --end;
        paragraphs.push_back(text.substr(begin, end - begin));
        begin = i + 1;
    }
    return paragraphs;
}

}  // namespace quillo
