// Font choice: the primary font per language, a font for a character the primary lacks,
// and what happens when fonts are missing or broken.
#include "platform/text/font_resolver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "core/log.h"
#include "font_folder.h"
#include "platform/text/font_cache.h"

namespace quillo {
namespace {

constexpr const char* kDejaVu = "DejaVu Sans";
constexpr const char* kMicroHei = "WenQuanYi Micro Hei";

// Entries are still recorded with echo off, and the tests read them back through contains, count
// and entries.
Log quietLog() {
    Log log;
    log.setEcho(false);
    return log;
}

// Only the last path component is compared, because the folder a font is installed in differs
// between systems.
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

struct LanguageCase {
    const char* language;
    const char* family;
    const char* file;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language; }

class PrimaryFontTable : public ::testing::TestWithParam<LanguageCase> {};

// The resolver gets no folder list here, so it searches the machine's own fonts. Both DejaVu Sans
// and WenQuanYi Micro Hei must be installed for the table to pass.
TEST_P(PrimaryFontTable, PicksTheLanguagesFamily) {
    Log log = quietLog();
    FontResolver resolver(log);
    const std::optional<FontFace> face = resolver.primaryFont(GetParam().language);
    ASSERT_TRUE(face) << GetParam().language;
    EXPECT_EQ(face->family, GetParam().family);
    EXPECT_EQ(fileName(face->path), GetParam().file);
    EXPECT_EQ(face->index, 0);  // the proportional face of the collection, not the Mono one
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PrimaryFontTable,
    ::testing::Values(LanguageCase{"ENG", kDejaVu, "DejaVuSans.ttf"}, LanguageCase{"ARA", kDejaVu, "DejaVuSans.ttf"},
                      LanguageCase{"FRE", kDejaVu, "DejaVuSans.ttf"}, LanguageCase{"RUS", kDejaVu, "DejaVuSans.ttf"},
                      LanguageCase{"SPA", kDejaVu, "DejaVuSans.ttf"}, LanguageCase{"GER", kDejaVu, "DejaVuSans.ttf"},
                      LanguageCase{"JAP", kMicroHei, "wqy-microhei.ttc"},
                      LanguageCase{"KOR", kMicroHei, "wqy-microhei.ttc"},
                      LanguageCase{"CHI", kMicroHei, "wqy-microhei.ttc"},
                      // A name outside the table is drawn like English.
                      LanguageCase{"XYZ", kDejaVu, "DejaVuSans.ttf"}),
    [](const auto& info) { return std::string(info.param.language); });

struct CharCase {
    const char* name;
    char32_t cp;
    const char* family;
};

void PrintTo(const CharCase& c, std::ostream* os) { *os << c.name; }

class FallbackTable : public ::testing::TestWithParam<CharCase> {};

// No language is passed: the character alone decides. The ideograph, kana and Hangul cases must
// skip DejaVu Sans, while U+FEFB checks that a ligature produced by Arabic shaping can be found as
// well.
TEST_P(FallbackTable, FindsAFontWithTheCharacter) {
    Log log = quietLog();
    FontResolver resolver(log);
    const std::optional<FontFace> face = resolver.fontWithChar(GetParam().cp);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->family, GetParam().family);
}

INSTANTIATE_TEST_SUITE_P(Characters, FallbackTable,
                         ::testing::Values(CharCase{"Ideograph", U'\u4E2D', kMicroHei},
                                           CharCase{"Hiragana", U'\u3042', kMicroHei},
                                           CharCase{"Hangul", U'\uAC00', kMicroHei},
                                           CharCase{"Cyrillic", U'\u0416', kDejaVu},
                                           CharCase{"LamAlef", U'\uFEFB', kDejaVu}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontResolver, UnknownLanguageIsNamedInTheLog) {
    Log log = quietLog();
    FontResolver resolver(log);
    ASSERT_TRUE(resolver.primaryFont("XYZ"));
    EXPECT_TRUE(log.contains("Unknown language \"XYZ\": its text is drawn with the \"DejaVu Sans\" font"));
}

TEST(FontResolver, MissingFamilyIsReportedOnceAndNothingIsInvented) {
    Log log = quietLog();
    // This resolver only serves to locate the installed DejaVu file, so that it can be copied into
    // a folder of its own.
    FontResolver system(log);
    const std::optional<FontFace> dejaVu = system.primaryFont("ENG");
    ASSERT_TRUE(dejaVu);

    FontFolder folder({dejaVu->path});
    // A folder list replaces the system search. Chinese text therefore has no font here, even on a
    // machine where WenQuanYi Micro Hei is installed.
    FontResolver resolver(log, {folder.path()});
    const std::optional<FontFace> latin = resolver.primaryFont("ENG");
    ASSERT_TRUE(latin);
    EXPECT_EQ(latin->path, folder.file("DejaVuSans.ttf"));

    const std::string missing =
        "No font found for language \"CHI\": install the \"WenQuanYi Micro Hei\" font (fonts-wqy-microhei)";
    // The same question is asked twice on purpose: both calls must give no font, but the count
    // below allows a single log line for the two.
    EXPECT_FALSE(resolver.primaryFont("CHI"));
    EXPECT_FALSE(resolver.primaryFont("CHI"));
    EXPECT_EQ(log.count(missing), 1);
    EXPECT_FALSE(resolver.fontWithChar(U'\u4E2D'));
    // A Cyrillic letter is still found, which shows that the empty answer for the ideograph comes
    // from the font's coverage and not from a search that finds nothing at all.
    EXPECT_EQ(resolver.fontWithChar(U'\u0416')->path, folder.file("DejaVuSans.ttf"));
}

TEST(FontResolver, AnotherFontForTheLanguageStandsInForAMissingFamily) {
    Log log = quietLog();
    FontResolver system(log);
    const std::optional<FontFace> microHei = system.primaryFont("CHI");
    ASSERT_TRUE(microHei);

    FontFolder folder({microHei->path});
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the resolver below scans the folder.
    std::ofstream(folder.file("broken.ttf")) << "not a font";
    FontResolver resolver(log, {folder.path()});
    // Nothing has been asked of the resolver yet, so the unreadable file has to be reported during
    // construction. It must not stop the good font beside it from being used.
    EXPECT_TRUE(log.contains("Cannot read the font file \"" + folder.file("broken.ttf") + "\""));
    const std::optional<FontFace> latin = resolver.primaryFont("ENG");
    ASSERT_TRUE(latin);
    // The Chinese font also covers English, so it is accepted as a replacement, and the log names
    // both the wanted family and the one used.
    EXPECT_EQ(latin->family, kMicroHei);
    EXPECT_TRUE(log.contains("Font \"DejaVu Sans\" not found; ENG text uses \"WenQuanYi Micro Hei\" instead "
                             "(install fonts-dejavu-core)"));
    // Arabic is not among the stand-in's languages.
    EXPECT_FALSE(resolver.primaryFont("ARA"));
}

TEST(FontResolver, NoFontsAtAllGivesClearErrors) {
    Log log = quietLog();
    FontFolder empty;
    const std::string absent = empty.file("absent");
    // One folder exists but holds no fonts, the other does not exist. Neither may make
    // construction fail, and the missing one is named in the log.
    FontResolver resolver(log, {empty.path(), absent});
    EXPECT_TRUE(log.contains("Cannot read the font folder \"" + absent + "\""));
    EXPECT_FALSE(resolver.primaryFont("ENG"));
    EXPECT_TRUE(log.contains("No font found for language \"ENG\": install the \"DejaVu Sans\" font (fonts-dejavu-core)"));
    EXPECT_FALSE(resolver.fontWithChar(U'A'));
}

struct BadFontCase {
    const char* name;
    const char* contents;  // nullptr: no file at all
    const char* message;   // start of the log line
};

void PrintTo(const BadFontCase& c, std::ostream* os) { *os << c.name; }

class BadFontFile : public ::testing::TestWithParam<BadFontCase> {};

// Covers a path with no file, a file with the wrong contents and a file of zero bytes. Each must
// give a null font and one error entry.
TEST_P(BadFontFile, IsReportedOnceAndGivesNoFont) {
    const BadFontCase& c = GetParam();
    Log log = quietLog();
    FontFolder folder;
    const std::string path = folder.file("label.ttf");
    // The test is on the pointer, not the text: an empty string still creates a file of zero
    // bytes, while nullptr leaves the path without a file.
    if (c.contents) std::ofstream(path) << c.contents;

    FontCache cache(log);
    EXPECT_EQ(cache.open({path, 0, "Label"}, 24), nullptr);
    // A second size is a different request to the cache, yet the same broken file must not be
    // reported again.
    EXPECT_EQ(cache.open({path, 0, "Label"}, 32), nullptr);
    const std::string expected = std::string(c.message) + "\"" + path + "\"";
    int reported = 0;
    for (const LogEntry& entry : log.entries()) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. Whatever follows the quoted path in the message is left open.
        if (entry.text.rfind(expected, 0) == 0 && entry.level == LogLevel::Error) ++reported;
    }
    EXPECT_EQ(reported, 1) << (log.entries().empty() ? "" : log.entries().front().text);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFontFile,
                         ::testing::Values(BadFontCase{"Missing", nullptr, "Font file not found: "},
                                           BadFontCase{"NotAFont", "this is not a font", "Cannot open font "},
                                           BadFontCase{"EmptyFile", "", "Cannot open font "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontCache, ReusesOpenFontsAndDropsTheLeastRecentlyUsed) {
    Log log = quietLog();
    FontResolver resolver(log);
    const FontFace face = *resolver.primaryFont("ENG");
    // Room for two open fonts, so the third size asked for below has to push one out.
    FontCache cache(log, 2);

    const std::shared_ptr<TTF_Font> small = cache.open(face, 12);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(cache.open(face, 12), small);
    // Holding this pointer matters for the later comparison: while the evicted font is alive its
    // address cannot be reused, so a different pointer proves that size 24 was opened again.
    const std::shared_ptr<TTF_Font> medium = cache.open(face, 24);
    cache.open(face, 12);                                   // 12 used last: 24 is now the oldest
    const std::shared_ptr<TTF_Font> large = cache.open(face, 48);  // evicts 24
    EXPECT_EQ(cache.size(), 2u);
    // Size 12 is asked for before 24 because reopening 24 evicts a font in turn. With 12 just
    // used, that is 48, which stays alive through the pointer held in large.
    EXPECT_EQ(cache.open(face, 12), small);
    EXPECT_NE(cache.open(face, 24), medium);  // reopened, not the evicted one
    // A font dropped from the cache stays usable for its holder.
    EXPECT_GT(TTF_FontHeight(medium.get()), TTF_FontHeight(small.get()));
    EXPECT_GT(TTF_FontHeight(large.get()), TTF_FontHeight(medium.get()));
}

}  // namespace
}  // namespace quillo
