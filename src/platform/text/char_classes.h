// Character classes the text layer cares about: Arabic diacritics (harakat), format
// characters that draw nothing, and the East Asian characters a line may break around.
#pragma once

namespace quillo {

// Arabic combining marks: harakat, tanwin, shadda, sukun, superscript alef, Quranic marks.
bool isArabicDiacritic(char32_t cp);

// Zero-width and bidi control characters (and the ligature filler): never drawn.
bool isInvisibleFormat(char32_t cp);

// Ideographs, kana, Hangul syllables and full-width forms: a line may break before or
// after each of them even without a space.
bool isEastAsianWide(char32_t cp);

// East Asian punctuation that must not start a line (。、」 and the like).
bool isClosingPunctuation(char32_t cp);

// East Asian punctuation that must not end a line (「 （ and the like).
bool isOpeningPunctuation(char32_t cp);

inline bool isBreakSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\u3000'; }

}  // namespace quillo
