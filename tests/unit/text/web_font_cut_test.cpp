// The page's CJK font is WenQuanYi Micro Hei cut down to the characters of the game's texts
// (web/subset-font, remade by the build when a text changes): every character a text draws
// with it must still be there, and the game must find the cut file by family as before.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/log.h"
#include "font_folder.h"
#include "platform/text/font_resolver.h"
#include "platform/text/utf8.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMicroHei = "WenQuanYi Micro Hei";

Log quietLog() {
    Log log;
    log.setEcho(false);
    return log;
}

struct TextChar {
    std::string where;  // file and key, for the message
    char32_t codePoint;
};

void gather(const Json& value, const std::string& where, std::vector<TextChar>& out) {
    if (value.is_string()) {
        for (char32_t c : decodeUtf8(value.get<std::string>()))
            if (c >= U' ') out.push_back({where, c});
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) gather(item, where + " \"" + key + "\"", out);
    } else if (value.is_array()) {
        for (const Json& item : value) gather(item, where, out);
    }
}

std::vector<TextChar> textsOf(const std::string& language) {
    const fs::path file = fs::path(QUILLO_SOURCE_CONTENT) / "i18n" / (language + ".json");
    std::vector<TextChar> out;
    gather(Json::parse(std::ifstream(file)), language + ".json", out);
    return out;
}

std::string hex(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

class CutFont : public ::testing::Test {
protected:
    Log log = quietLog();
    FontResolver cut{log, {fs::path(QUILLO_WEB_CJK_FONT).parent_path().string()}};
    FontResolver whole{log, {fs::path(QUILLO_CJK_FONT).parent_path().string()}};

    bool cutHas(char32_t c) { return cut.fontWithChar(c).has_value(); }
};

TEST_F(CutFont, IsFoundByFamilyAsTheLanguagesFont) {
    for (const char* language : {"JAP", "KOR", "CHI"}) {
        const std::optional<FontFace> face = cut.primaryFont(language);
        ASSERT_TRUE(face) << language;
        EXPECT_EQ(face->family, kMicroHei);
        EXPECT_EQ(fs::path(face->path).filename(), "wqy-microhei.ttf");
    }
}

class Texts : public CutFont, public ::testing::WithParamInterface<const char*> {};

// A character that falls to this font (the primary of JAP, KOR and CHI, the stand-in where
// DejaVu Sans has no glyph) must not be lost by the cut.
TEST_P(Texts, KeepWhatTheWholeFontHad) {
    const std::vector<TextChar> chars = textsOf(GetParam());
    ASSERT_GT(chars.size(), 100u);
    for (const TextChar& c : chars) {
        if (!whole.fontWithChar(c.codePoint)) continue;
        EXPECT_TRUE(cutHas(c.codePoint)) << c.where << " uses " << hex(c.codePoint)
                                         << ", which the page's CJK font lost in the cut (web/subset-font)";
    }
}

// The two fonts the page carries draw every character of every text.
TEST_P(Texts, AreDrawnByThePagesFonts) {
    FontFolder page({QUILLO_WEB_CJK_FONT, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    FontResolver pageFonts(log, {page.path()});
    for (const TextChar& c : textsOf(GetParam()))
        EXPECT_TRUE(pageFonts.fontWithChar(c.codePoint))
            << c.where << " uses " << hex(c.codePoint) << ", which no font of the page has";
}

INSTANTIATE_TEST_SUITE_P(Languages, Texts,
                         ::testing::Values("ENG", "ARA", "FRE", "RUS", "SPA", "GER", "JAP", "KOR", "CHI"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(CutFont, KeepsDigitsAndPunctuation) {
    for (char32_t c : std::u32string(U"0123456789 .,:;!?%+-=/()[]'\"…、。，：；？！「」（）・ー０１２３４５６７８９"))
        EXPECT_TRUE(cutHas(c)) << hex(c);
}

TEST_F(CutFont, IsACut) {
    // Characters of the whole font that no text uses are gone: the cut is what keeps the
    // page's download small.
    for (char32_t c : std::u32string(U"龍鬱麟")) {
        EXPECT_TRUE(whole.fontWithChar(c)) << hex(c);
        EXPECT_FALSE(cutHas(c)) << hex(c);
    }
    EXPECT_LT(fs::file_size(QUILLO_WEB_CJK_FONT), fs::file_size(QUILLO_CJK_FONT) / 10);
}

}  // namespace
}  // namespace quillo
