// Rasterising labels with no window: images per script, growth with length, colour,
// glyph fallback, wrapping, alignment, right-to-left lines, and failures reported.
#include "platform/text/text_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "core/log.h"
#include "font_folder.h"

namespace quillo {
namespace {

constexpr const char* kDejaVu = "DejaVu Sans";
constexpr const char* kMicroHei = "WenQuanYi Micro Hei";

class TextRendererTest : public ::testing::Test {
protected:
    // This body runs once the members below are built, so echo is turned off after the resolver
    // has been constructed.
    TextRendererTest() { log.setEcho(false); }

    TextStyle style(const char* language, int pixelSize = 32) {
        TextStyle s;
        s.language = language;
        s.pixelSize = pixelSize;
        return s;
    }

    // The order of these members matters: each is built from ones declared above it. C++
    // constructs them in this order and destroys them in reverse, so the log goes last.
    Log log;
    FontResolver resolver{log};
    FontCache cache{log};
    TextRenderer renderer{resolver, cache, log};
};

// Columns [first, last] holding ink in rows [top, bottom); first > last when none.
struct InkSpan {
    int first;
    int last;
};

// Rows are not clipped here, so callers pass bands that lie inside the image; the bottom row is
// excluded.
InkSpan inkColumns(const RgbaImage& image, int top, int bottom) {
    // Starting from the far ends lets the first inked pixel set both values. If none is found,
    // first stays at the width and last at -1, which callers recognise as first > last, even for
    // an image of zero width.
    InkSpan span{image.width, -1};
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.alphaAt(x, y) > 0) {
                span.first = std::min(span.first, x);
                span.last = std::max(span.last, x);
            }
        }
    }
    return span;
}

// Pixels are four bytes each with alpha last, so the loop visits bytes 3, 7, 11 and so on. An
// image without pixels gives 0.
int maxAlpha(const RgbaImage& image) {
    int value = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) value = std::max<int>(value, image.pixels[i]);
    return value;
}

struct ScriptCase {
    const char* name;
    const char* language;
    const char* text;
    bool rightToLeft;
    const char* family;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one TextRendererTest already has.
class ScriptTable : public TextRendererTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptTable, DrawsAOneLineImageWithTheLanguagesFont) {
    const ScriptCase& c = GetParam();
    TextStyle s = style(c.language);
    // The field is optional: holding any options, even default ones, asks the renderer to shape
    // and reorder the text, and an empty one leaves the text as given.
    if (c.rightToLeft) s.rightToLeft = ShapeOptions{};
    const TextBlock block = renderer.render(c.text, s);
    ASSERT_TRUE(block.ok()) << block.error;
    EXPECT_GT(block.image.width, 0);
    EXPECT_EQ(block.image.height, block.lineHeight);
    EXPECT_EQ(block.lineCount, 1);
    EXPECT_EQ(block.image.pixels.size(), static_cast<std::size_t>(block.image.width * block.image.height * 4));
    // The size checks would also pass for a blank picture; strong alpha somewhere shows that
    // glyphs were drawn.
    EXPECT_GT(maxAlpha(block.image), 200);
    // A single entry means that no character needed a fallback font.
    ASSERT_EQ(block.fonts.size(), 1u);
    EXPECT_EQ(block.fonts.front().family, c.family);
    // Drawing needs no display.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptTable,
    ::testing::Values(ScriptCase{"Latin", "ENG", "Quillo", false, kDejaVu},
                      ScriptCase{"Cyrillic", "RUS", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", false, kDejaVu},
                      ScriptCase{"Arabic", "ARA", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", true, kDejaVu},
                      ScriptCase{"Chinese", "CHI", "\xE4\xBD\xA0\xE5\xA5\xBD", false, kMicroHei},
                      ScriptCase{"Japanese", "JAP", "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF", false,
                                 kMicroHei},
                      ScriptCase{"Korean", "KOR", "\xEC\x95\x88\xEB\x85\x95", false, kMicroHei}),
    [](const auto& info) { return std::string(info.param.name); });

struct GrowthCase {
    const char* name;
    const char* language;
    const char* unit;  // repeated 1, 2, 4 and 8 times
};

void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class GrowthTable : public TextRendererTest, public ::testing::WithParamInterface<GrowthCase> {};

// Each text doubles the one before: "Wa", "WaWa", then four and eight units. Every image must be
// wider than the last, starting from 0, and as high as the first. The fallback case repeats an
// ideograph in an English label, so the same rule is checked for glyphs that come from the second
// font.
TEST_P(GrowthTable, WidthGrowsWithLengthAndHeightDoesNot) {
    int previousWidth = 0;
    int firstHeight = 0;
    for (int count : {1, 2, 4, 8}) {
        std::string text;
        for (int i = 0; i < count; ++i) text += GetParam().unit;
        const TextBlock block = renderer.render(text, style(GetParam().language));
        ASSERT_TRUE(block.ok()) << block.error;
        EXPECT_GT(block.image.width, previousWidth) << count;
        if (count == 1) firstHeight = block.image.height;
        EXPECT_EQ(block.image.height, firstHeight) << count;
        previousWidth = block.image.width;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, GrowthTable,
                         ::testing::Values(GrowthCase{"Latin", "ENG", "Wa"},
                                           GrowthCase{"Chinese", "CHI", "\xE4\xB8\xAD"},
                                           GrowthCase{"FallbackInLatin", "ENG", "\xE4\xB8\xAD"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRendererTest, PaintsTheColourWithCoverageAsAlpha) {
    for (TextColour colour : {TextColour{255, 0, 0, 255}, TextColour{10, 200, 30, 128}}) {
        TextStyle s = style("ENG", 48);
        s.colour = colour;
        const TextBlock block = renderer.render("HI", s);
        ASSERT_TRUE(block.ok());
        bool sameColour = true;
        for (std::size_t i = 0; i < block.image.pixels.size(); i += 4) {
            // Fully transparent pixels are compared too: the whole image carries the label's
            // colour and only alpha varies.
            sameColour = sameColour && block.image.pixels[i] == colour.r && block.image.pixels[i + 1] == colour.g &&
                         block.image.pixels[i + 2] == colour.b;
        }
        EXPECT_TRUE(sameColour);
        // Coverage is scaled by the colour's own alpha, so a fully covered pixel reads 255 for the
        // first colour and 128 for the second.
        EXPECT_EQ(maxAlpha(block.image), colour.a);  // solid stems are fully covered
        EXPECT_EQ(block.image.alphaAt(0, 0), 0);     // the corner above H is empty
    }
}

TEST_F(TextRendererTest, LatinLabelFallsBackToTheCjkFontForACjkCharacter) {
    const TextBlock mixed = renderer.render("Level \xE4\xB8\xAD", style("ENG"));
    ASSERT_TRUE(mixed.ok());
    // The line draws on two fonts, and the block lists them with the primary font before the
    // fallback.
    ASSERT_EQ(mixed.fonts.size(), 2u);
    EXPECT_EQ(mixed.fonts[0].family, kDejaVu);
    EXPECT_EQ(mixed.fonts[1].family, kMicroHei);
    // The ideograph is the CJK font's glyph, not the Latin font's empty box.
    EXPECT_EQ(renderer.measure("\xE4\xB8\xAD", style("ENG")).width,
              renderer.measure("\xE4\xB8\xAD", style("CHI")).width);
    // Both fonts share one baseline, so the line is tall enough for either.
    EXPECT_GE(mixed.lineHeight, renderer.measure("Level", style("ENG")).lineHeight);
    EXPECT_GE(mixed.lineHeight, renderer.measure("\xE4\xB8\xAD", style("CHI")).lineHeight);
}

TEST_F(TextRendererTest, WithoutAFallbackFontTheLabelStillDraws) {
    FontFolder folder({resolver.primaryFont("ENG")->path});
    // Only the copied DejaVu file is visible to this resolver, so the ideograph has no font to
    // fall back on even where a Chinese font is installed.
    FontResolver onlyLatin(log, {folder.path()});
    TextRenderer limited(onlyLatin, cache, log);
    const TextBlock block = limited.render("Level \xE4\xB8\xAD", style("ENG"));
    ASSERT_TRUE(block.ok()) << block.error;
    EXPECT_FALSE(block.image.empty());
    // The missing glyph is not an error: the label is drawn and reports the one font that was
    // available.
    ASSERT_EQ(block.fonts.size(), 1u);
    EXPECT_EQ(block.fonts[0].family, kDejaVu);
}

struct WrapCase {
    const char* name;
    const char* language;
    const char* fitting;  // the widest line the wrap width is set to
    const char* text;
    int lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapTable : public TextRendererTest, public ::testing::WithParamInterface<WrapCase> {};

// Each expected count follows from what fits. With room for "aaa aaa", five words fall into lines
// of 2, 2 and 1; five ideographs with room for two do the same; nine W letters with room for three
// are cut into 3, 3 and 3. In the line feed case the width would hold three words, so its breaks
// come from the line feeds.
TEST_P(WrapTable, BreaksIntoLinesNoWiderThanTheWrapWidth) {
    const WrapCase& c = GetParam();
    TextStyle s = style(c.language);
    // The limit is measured rather than written as a number, so it holds for whatever metrics the
    // font has. The style has no limit of its own yet while this measurement is made.
    s.wrapWidth = renderer.measure(c.fitting, s).width;
    const TextBlock block = renderer.render(c.text, s);
    ASSERT_TRUE(block.ok());
    EXPECT_EQ(block.lineCount, c.lines);
    EXPECT_EQ(block.image.height, c.lines * block.lineHeight);
    EXPECT_LE(block.image.width, s.wrapWidth);
    for (int line = 0; line < block.lineCount; ++line) {
        const InkSpan ink = inkColumns(block.image, line * block.lineHeight, (line + 1) * block.lineHeight);
        EXPECT_LE(ink.first, ink.last) << "line " << line << " is blank";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, WrapTable,
    ::testing::Values(WrapCase{"Words", "ENG", "aaa aaa", "aaa aaa aaa aaa aaa", 3},
                      WrapCase{"LineFeeds", "ENG", "aaa aaa aaa", "aaa\naaa aaa\naaa", 3},
                      WrapCase{"Ideographs", "CHI", "\xE4\xBD\xA0\xE5\xA5\xBD",
                               "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE4\xBD\xA0", 3},
                      WrapCase{"LongWordCut", "ENG", "WWW", "WWWWWWWWW", 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlignCase {
    TextAlign align;
    const char* name;
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class AlignTable : public TextRendererTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignTable, PlacesTheShortLineAgainstTheLongOne) {
    TextStyle s = style("ENG");
    s.align = GetParam().align;
    const TextBlock block = renderer.render("WWWWWWWWWW\nI", s);
    ASSERT_EQ(block.lineCount, 2);
    const int width = block.image.width;
    const InkSpan ink = inkColumns(block.image, block.lineHeight, 2 * block.lineHeight);
    // This has to stop the test when the line is blank: the marker values, width and -1, would
    // average to about the middle and let the centred case pass.
    ASSERT_LE(ink.first, ink.last);
    const int centre = (ink.first + ink.last) / 2;
    switch (GetParam().align) {
        case TextAlign::Left: EXPECT_LT(centre, width / 8); break;
        case TextAlign::Centre: EXPECT_NEAR(centre, width / 2, width / 16); break;
        case TextAlign::Right: EXPECT_GT(centre, width - width / 8); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, AlignTable,
                         ::testing::Values(AlignCase{TextAlign::Left, "Left"}, AlignCase{TextAlign::Centre, "Centre"},
                                           AlignCase{TextAlign::Right, "Right"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRendererTest, WrappedArabicIsTheSameWhetherShapedHereOrBefore) {
    // "اسحب الحبل لتحريك الألعاب إلى الهدف": several words, wrapped.
    const std::string logical =
        "\xD8\xA7\xD8\xB3\xD8\xAD\xD8\xA8 \xD8\xA7\xD9\x84\xD8\xAD\xD8\xA8\xD9\x84 "
        "\xD9\x84\xD8\xAA\xD8\xAD\xD8\xB1\xD9\x8A\xD9\x83 \xD8\xA7\xD9\x84\xD8\xA3\xD9\x84\xD8\xB9\xD8\xA7\xD8\xA8 "
        "\xD8\xA5\xD9\x84\xD9\x89 \xD8\xA7\xD9\x84\xD9\x87\xD8\xAF\xD9\x81";
    TextStyle here = style("ARA");
    here.rightToLeft = ShapeOptions{};
    // Half the width of the whole shaped sentence forces at least two lines. The shaped text is
    // measured because joined forms and ligatures have other widths than the separate letters.
    here.wrapWidth = renderer.measure(shapeRightToLeft(logical), style("ARA")).width / 2;
    here.align = TextAlign::Right;
    // Copying the style keeps wrap width and alignment equal, so the two renderings differ only in
    // who does the shaping.
    TextStyle before = here;
    before.rightToLeft.reset();
    // Text in visual order begins at its right end, so the top line has to take the rightmost
    // words. This flag tells the renderer that the text it gets is already in that order.
    before.shapedRightToLeft = true;

    const TextBlock a = renderer.render(logical, here);
    // The shaping call has to use the same options as the renderer does for the other block, or
    // the pixels could not match.
    const TextBlock b = renderer.render(shapeRightToLeft(logical), before);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_GE(a.lineCount, 2);
    EXPECT_EQ(a.lineCount, b.lineCount);
    EXPECT_EQ(a.image.width, b.image.width);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the pixel bytes.
    EXPECT_TRUE(a.image.pixels == b.image.pixels);
    // Not shaped at all, the same text breaks differently: the comparison means something.
    TextStyle raw = here;
    raw.rightToLeft.reset();
    EXPECT_FALSE(renderer.render(logical, raw).image.pixels == a.image.pixels);
}

// The texts cover one line, a line feed, a fallback font and a lone space, which has a width to
// agree on but no ink. Measuring fills in the sizes and leaves the image without pixels.
TEST_F(TextRendererTest, MeasureMatchesRender) {
    for (const char* text : {"Quillo", "two\nlines", "Level \xE4\xB8\xAD", " "}) {
        const TextBlock drawn = renderer.render(text, style("ENG"));
        const TextBlock measured = renderer.measure(text, style("ENG"));
        EXPECT_EQ(measured.width, drawn.image.width) << text;
        EXPECT_EQ(measured.height, drawn.image.height) << text;
        EXPECT_EQ(measured.lineCount, drawn.lineCount) << text;
        EXPECT_TRUE(measured.image.empty());
    }
}

TEST_F(TextRendererTest, EmptyTextGivesAnEmptyImageAndNoError) {
    const TextBlock block = renderer.render("", style("ENG"));
    EXPECT_TRUE(block.ok());
    EXPECT_TRUE(block.image.empty());
    // The renderer counts no lines here, although breakParagraph gives one empty line for an empty
    // paragraph.
    EXPECT_EQ(block.lineCount, 0);
}

// The font library starts with the first text drawn, not with the renderer: a scene without
// text (and the window's first frames before any label) never pays for it; it stops again
// once the last font is let go.
TEST(FontStartTest, SdlTtfStartsAtTheFirstTextAndStopsWithTheLastFont) {
    Log log;
    log.setEcho(false);
    // TTF_WasInit counts the initialisations in force for the process, so the checks compare with
    // the value found here instead of assuming zero.
    const int before = TTF_WasInit();
    {
        // The inner scope destroys the block, renderer, cache and resolver before the last checks,
        // which is what lets go of the fonts.
        FontResolver resolver{log};
        FontCache cache{log};
        TextRenderer renderer{resolver, cache, log};
        // Building all three objects must leave the count alone; only the render call below may
        // raise it, and by one.
        EXPECT_EQ(TTF_WasInit(), before);
        TextStyle s;
        s.language = "ENG";
        s.pixelSize = 24;
        const TextBlock block = renderer.render("Level 4", s);
        ASSERT_TRUE(block.ok()) << block.error;
        EXPECT_FALSE(block.image.empty());
        EXPECT_EQ(TTF_WasInit(), before + 1);
    }
    EXPECT_EQ(TTF_WasInit(), before);
    EXPECT_TRUE(log.entries().empty());
}

struct FailureCase {
    const char* name;
    const char* language;
    int pixelSize;
    bool noFonts;
    const char* error;  // start of the message
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureTable : public TextRendererTest, public ::testing::WithParamInterface<FailureCase> {};

// A failure is reported in two places, as the block's error text and as the newest log entry at
// error level, and no image comes with it.
TEST_P(FailureTable, ReportsTheProblemAndDrawsNothing) {
    const FailureCase& c = GetParam();
    FontFolder empty;
    FontResolver none(log, {empty.path()});
    // Both choices are existing objects of the same type, so this selects one of them without
    // making a copy.
    TextRenderer target(c.noFonts ? none : resolver, cache, log);
    const TextBlock block = target.render("Quillo", style(c.language, c.pixelSize));
    // A result of 0 means that the message starts with the expected text. The oversized case ends
    // at its opening bracket, so the dimensions that follow are not fixed by the test.
    EXPECT_EQ(block.error.rfind(c.error, 0), 0u) << block.error;
    EXPECT_TRUE(block.image.empty());
    EXPECT_FALSE(log.entries().empty());
    EXPECT_EQ(log.entries().back().level, LogLevel::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTable,
    ::testing::Values(FailureCase{"ZeroSize", "ENG", 0, false, "Text size must be positive, got 0"},
                      FailureCase{"NegativeSize", "ENG", -3, false, "Text size must be positive, got -3"},
                      FailureCase{"NoFontInstalled", "ENG", 24, true, "No font found for language \"ENG\""},
                      FailureCase{"TooLarge", "ENG", 20000, false, "Text too large to draw ("}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillo
