#include "platform/text/arabic_shaper.h"

#include <fribidi.h>

#include <algorithm>

#include "platform/text/char_classes.h"
#include "platform/text/utf8.h"

namespace quillo {

namespace {

constexpr char32_t kEasternZero = U'\u0660';

bool isRightToLeftLetter(FriBidiCharType type) { return FRIBIDI_IS_LETTER(type) && FRIBIDI_IS_RTL(type); }

// A paragraph after joining and shaping, still in logical order, with what the bidi
// algorithm resolved for it so that any line of it can be reordered.
struct ShapedParagraph {
    std::u32string text;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    bool rightToLeft = false;
};

std::vector<FriBidiCharType> bidiTypes(std::u32string_view text) {
    std::vector<FriBidiCharType> types(text.size());
    fribidi_get_bidi_types(reinterpret_cast<const FriBidiChar*>(text.data()),
                           static_cast<FriBidiStrIndex>(text.size()), types.data());
    return types;
}

// Digits follow the script before them: after an Arabic word they turn Eastern, after a
// Latin word they stay Western; before any letter, the paragraph (right to left) decides.
void applyEasternDigits(std::u32string& text) {
    const std::vector<FriBidiCharType> types = bidiTypes(text);
    bool arabicContext = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (FRIBIDI_IS_LETTER(types[i])) arabicContext = FRIBIDI_IS_RTL(types[i]);
        if (arabicContext && text[i] >= U'0' && text[i] <= U'9') text[i] = kEasternZero + (text[i] - U'0');
    }
}

ShapedParagraph shapeParagraph(std::u32string_view paragraph, const ShapeOptions& options) {
    ShapedParagraph shaped;
    shaped.text.assign(paragraph);
    shaped.types = bidiTypes(shaped.text);
    shaped.rightToLeft = std::any_of(shaped.types.begin(), shaped.types.end(), isRightToLeftLetter);
    if (!shaped.rightToLeft) return shaped;

    if (!options.keepDiacritics) std::erase_if(shaped.text, isArabicDiacritic);
    if (options.easternDigits) applyEasternDigits(shaped.text);

    auto* chars = reinterpret_cast<FriBidiChar*>(shaped.text.data());
    const auto length = static_cast<FriBidiStrIndex>(shaped.text.size());
    shaped.types = bidiTypes(shaped.text);
    std::vector<FriBidiBracketType> brackets(shaped.text.size());
    fribidi_get_bracket_types(chars, length, shaped.types.data(), brackets.data());

    // A paragraph holding Arabic reads right to left even when it opens with a Latin word.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    shaped.levels.resize(shaped.text.size());
    if (fribidi_get_par_embedding_levels_ex(shaped.types.data(), brackets.data(), length, &direction,
                                            shaped.levels.data()) == 0) {
        shaped.rightToLeft = false;  // FriBidi ran out of memory: show the text as it is
        shaped.text.assign(paragraph);
        return shaped;
    }

    std::vector<FriBidiArabicProp> joining(shaped.text.size());
    fribidi_get_joining_types(chars, length, joining.data());
    fribidi_join_arabic(shaped.types.data(), length, shaped.levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, shaped.levels.data(), length, joining.data(),
                  chars);
    return shaped;
}

// The line text[begin, end) of a shaped paragraph in visual order, without the fillers
// that ligatures leave behind and without bidi controls.
std::u32string visualLine(const ShapedParagraph& shaped, LineRange line) {
    if (!shaped.rightToLeft || line.begin == line.end) {
        return std::u32string(shaped.text.substr(line.begin, line.end - line.begin));
    }
    // Reordering works in place on whole-paragraph arrays; each line reorders a copy.
    std::u32string visual = shaped.text;
    std::vector<FriBidiLevel> levels = shaped.levels;
    const FriBidiLevel reordered = fribidi_reorder_line(
        FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, shaped.types.data(),
        static_cast<FriBidiStrIndex>(line.end - line.begin), static_cast<FriBidiStrIndex>(line.begin),
        FRIBIDI_PAR_RTL, levels.data(), reinterpret_cast<FriBidiChar*>(visual.data()), nullptr);
    if (reordered == 0) visual = shaped.text;  // out of memory: logical order beats nothing
    std::u32string out = visual.substr(line.begin, line.end - line.begin);
    std::erase_if(out, isInvisibleFormat);
    return out;
}

std::u32string shapedForMeasure(std::u32string_view piece) {
    std::u32string out(piece);
    std::erase_if(out, isInvisibleFormat);
    return out;
}

}  // namespace

std::u32string shapeRightToLeft(std::u32string_view text, const ShapeOptions& options) {
    const std::vector<FriBidiCharType> types = bidiTypes(text);
    if (std::none_of(types.begin(), types.end(), isRightToLeftLetter)) return std::u32string(text);

    std::u32string out;
    out.reserve(text.size());
    bool first = true;
    for (std::u32string_view paragraph : splitParagraphs(text)) {
        if (!first) out.push_back(U'\n');
        first = false;
        const ShapedParagraph shaped = shapeParagraph(paragraph, options);
        if (!shaped.rightToLeft) {
            out.append(paragraph);
            continue;
        }
        out += visualLine(shaped, {0, shaped.text.size()});
    }
    return out;
}

std::string shapeRightToLeft(std::string_view utf8, const ShapeOptions& options) {
    return encodeUtf8(shapeRightToLeft(decodeUtf8(utf8), options));
}

std::vector<std::u32string> shapeRightToLeftLines(std::u32string_view text, const ShapeOptions& options,
                                                  int maxWidth, const TextWidth& width) {
    std::vector<std::u32string> lines;
    const TextWidth shapedWidth = [&](std::u32string_view piece) { return width(shapedForMeasure(piece)); };
    for (std::u32string_view paragraph : splitParagraphs(text)) {
        const ShapedParagraph shaped = shapeParagraph(paragraph, options);
        for (LineRange line : breakParagraph(shaped.text, maxWidth, shapedWidth)) {
            lines.push_back(visualLine(shaped, line));
        }
    }
    return lines;
}

}  // namespace quillo
