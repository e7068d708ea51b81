#include "platform/text/char_classes.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace quillo {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

constexpr std::array kArabicDiacritics{
    Range{0x0610, 0x061A}, Range{0x064B, 0x065F}, Range{0x0670, 0x0670}, Range{0x06D6, 0x06DC},
    Range{0x06DF, 0x06E4}, Range{0x06E7, 0x06E8}, Range{0x06EA, 0x06ED}, Range{0x08D3, 0x08E1},
    Range{0x08E3, 0x08FF}, Range{0xFE70, 0xFE72}, Range{0xFE74, 0xFE74}, Range{0xFE76, 0xFE7F},
};

constexpr std::array kInvisibleFormat{
    Range{0x00AD, 0x00AD},  // soft hyphen
    Range{0x061C, 0x061C},  // Arabic letter mark
    Range{0x200B, 0x200F},  // zero-width space, joiners, LRM, RLM
    Range{0x202A, 0x202E},  // embeddings and overrides
    Range{0x2060, 0x2064},  // word joiner and invisible operators
    Range{0x2066, 0x2069},  // isolates
    Range{0xFEFF, 0xFEFF},  // zero-width no-break space, also the lam-alef filler
};

constexpr std::array kEastAsianWide{
    Range{0x1100, 0x11FF},    // Hangul Jamo
    Range{0x2E80, 0x303F},    // CJK radicals, symbols and punctuation
    Range{0x3040, 0x30FF},    // Hiragana, Katakana
    Range{0x3100, 0x31FF},    // Bopomofo, Hangul compatibility Jamo, Katakana extensions
    Range{0x3200, 0x4DBF},    // enclosed CJK, compatibility, extension A
    Range{0x4E00, 0x9FFF},    // unified ideographs
    Range{0xA960, 0xA97F},    // Hangul Jamo extended A
    Range{0xAC00, 0xD7FF},    // Hangul syllables, Jamo extended B
    Range{0xF900, 0xFAFF},    // compatibility ideographs
    Range{0xFE30, 0xFE4F},    // CJK compatibility forms
    Range{0xFF00, 0xFF60},    // full-width forms
    Range{0xFFE0, 0xFFE6},    // full-width signs
    Range{0x20000, 0x3FFFF},  // supplementary ideographs
};

constexpr std::u32string_view kClosingPunctuation =
    U"、。，．：；！？）］｝〉》」』】〕〗〙〛ー々ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・…";

constexpr std::u32string_view kOpeningPunctuation = U"（［｛〈《「『【〔〖〘〚";

bool inRanges(std::span<const Range> ranges, char32_t cp) {
    // Tables are sorted: find the first range whose end is not below cp.
    auto it = std::lower_bound(ranges.begin(), ranges.end(), cp,
                               [](const Range& r, char32_t c) { return r.last < c; });
    return it != ranges.end() && cp >= it->first;
}

}  // namespace

bool isArabicDiacritic(char32_t cp) { return inRanges(kArabicDiacritics, cp); }

bool isInvisibleFormat(char32_t cp) { return inRanges(kInvisibleFormat, cp); }

bool isEastAsianWide(char32_t cp) { return inRanges(kEastAsianWide, cp); }

bool isClosingPunctuation(char32_t cp) { return kClosingPunctuation.find(cp) != std::u32string_view::npos; }

bool isOpeningPunctuation(char32_t cp) { return kOpeningPunctuation.find(cp) != std::u32string_view::npos; }

}  // namespace quillo
