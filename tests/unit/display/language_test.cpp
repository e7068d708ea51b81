/*
 * Checks how the interface language is chosen and how Arabic label text is turned into the form
 * that a left-to-right label draws. The fixture writes small language files, opens a world from a
 * JSON scene and loads it without running a frame, so a test can look at labels both before and
 * after their objects start. LanguageSelectorHandler and LanguageSetter change the Localization
 * service, whose language() is read back. FixLabelText works on the UiLabel beside it: text
 * without a key is shaped once at the start, while a keyed label is shaped again after its text
 * changes.
 */
#include <gtest/gtest.h>

#include "display/fix_label_text.h"
#include "display/language_selector_handler.h"
#include "display/language_setter.h"
#include "display_world.h"
#include "platform/text/utf8.h"
#include "platform/ui/label.h"
#include "platform/ui/localization.h"

namespace quillo::testing {
namespace {

// مرحبا (hello) in logical order, and as a left-to-right label must draw it: meem initial,
// reh final, hah initial, beh medial, alef final, right to left.
const std::u32string kMarhaba = U"\u0645\u0631\u062D\u0628\u0627";
const std::u32string kMarhabaShaped = U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3";
// كَتَبَ with its fathas, and shaped with and without them.
const std::u32string kKataba = U"\u0643\u064E\u062A\u064E\u0628\u064E";
// The order is reversed by letter, not by code point: each fatha still follows its own base
// letter. A plain reversal of the string would put each mark in front of its letter.
const std::u32string kKatabaShaped = U"\uFE90\u064E\uFE98\u064E\uFEDB\u064E";
const std::u32string kKatabaBare = U"\uFE90\uFE98\uFEDB";

std::string utf8(const std::u32string& s) { return encodeUtf8(s); }

// Each test calls openWith first with its own scene; until then the world holds no objects to look
// up.
class LanguageTest : public ::testing::Test {
protected:
    // The language files are written before the world opens, so they are in place when anything
    // first asks for a text. No frame runs here, and a test that needs started objects must call
    // d.run itself.
    void openWith(const std::string& objects) {
        d.files.write("i18n/ENG.json", R"({"greeting": "Hello", "count": "Level 3"})");
        d.files.write("i18n/ARA.json", "{\"greeting\": \"" + utf8(kMarhaba) + "\", \"count\": \"" + utf8(kMarhaba) + " 3\"}");
        d.files.write("i18n/FRE.json", R"({"greeting": "Bonjour", "count": "Niveau 3"})");
        d.files.write("i18n/CHI.json", R"({"greeting": "你好", "count": "第3关"})");
        d.files.write("i18n/RUS.json", R"({"greeting": "Привет", "count": "Уровень 3"})");
        d.open(objects);
        d.load();
    }
    Localization& loc() { return *d.world().services().find<Localization>(); }
    std::string text(const char* path) { return d.at<UiLabel>(path).text; }

    DisplayWorld d{"language"};
};

TEST_F(LanguageTest, TheSliderPicksTheNearestNameWithHalvesToEven) {
    // Slider names no languages and so shows the built-in list, which the cases below expect to be
    // ENG, ARA, FRE. Five has its own list, in an order that differs from the enumeration.
    openWith(R"([{"name": "Slider", "components": [{"type": "LanguageSelectorHandler"}]},
                 {"name": "Five", "components": [{"type": "LanguageSelectorHandler",
                   "Languages": ["ENG", "ARA", "FRE", "RUS", "CHI"]}]}])");
    struct Case {
        const char* handler;
        float selection;
        const char* language;
    };
    // The selection is scaled by the last index: 0.26 on three names is 0.52, which gives index 1,
    // and 0.74 is 1.48, also 1. The tie cases use eighths and quarters, which a float holds
    // exactly, so they really land on a half.
    const Case cases[] = {
        {"Slider", 0.0f, "ENG"},   {"Slider", 0.5f, "ARA"},  {"Slider", 1.0f, "FRE"},
        {"Slider", 0.25f, "ENG"},  // 0.5 rounds to 0
        {"Slider", 0.75f, "FRE"},  // 1.5 rounds to 2
        {"Slider", 0.26f, "ARA"},  {"Slider", 0.74f, "ARA"},
        {"Five", 0.125f, "ENG"},   // 0.5 -> 0
        {"Five", 0.375f, "FRE"},   // 1.5 -> 2
        {"Five", 0.625f, "FRE"},   // 2.5 -> 2
        {"Five", 0.875f, "CHI"},   // 3.5 -> 4
        {"Five", 0.7f, "RUS"},     // 2.8 -> 3
    };
    for (const Case& c : cases) {
        // KOR is in neither list. Starting each case from it means a handler that does nothing
        // fails, even where two neighbouring cases expect the same language.
        ASSERT_TRUE(loc().setLanguage("KOR"));
        d.at<LanguageSelectorHandler>(c.handler).OnSelectedLanguageChanged(c.selection);
        EXPECT_EQ(loc().language(), c.language) << c.handler << " at " << c.selection;
    }
}

TEST_F(LanguageTest, EachLanguageButtonSelectsTheLanguageOfItsName) {
    openWith(R"([{"name": "Button", "components": [{"type": "LanguageSetter", "Language": "CHI"}]}])");
    auto& setter = d.at<LanguageSetter>("Button");
    setter.SetLanguage();
    EXPECT_EQ(loc().language(), "CHI");
    // CHI comes last on purpose for the check after the loop: it is the language that must survive
    // the refused number.
    const std::pair<Languages, const char*> all[] = {
        {Languages::ENG, "ENG"}, {Languages::ARA, "ARA"}, {Languages::FRE, "FRE"}, {Languages::RUS, "RUS"},
        {Languages::SPA, "SPA"}, {Languages::GER, "GER"}, {Languages::JAP, "JAP"}, {Languages::KOR, "KOR"},
        {Languages::CHI, "CHI"}};
    // SPA, GER, JAP and KOR have no file in this fixture, yet language() must still report them
    // once selected.
    for (auto [language, name] : all) {
        setter.Language = language;
        setter.SetLanguage();
        EXPECT_EQ(loc().language(), name);
    }
    // A number outside the enumeration is refused; the language stays.
    setter.Language = static_cast<Languages>(12);
    setter.SetLanguage();
    EXPECT_EQ(loc().language(), "CHI");
    EXPECT_TRUE(d.logMentions("LanguageSetter: 12 is not a language"));
}

TEST_F(LanguageTest, FixLabelTextShapesTheLabelWhenItStartsWithItsTwoOptions) {
    // Builds one object with a label and a FixLabelText. The options are pasted in right after the
    // type, so they must be empty or begin with a comma, and the text is not escaped, so it must
    // hold no quote or backslash.
    auto labelled = [](const char* name, const std::u32string& text, const char* options) {
        return std::string("{\"name\": \"") + name + "\", \"components\": [{\"type\": \"UiLabel\", \"text\": \"" + utf8(text) +
               "\"}, {\"type\": \"FixLabelText\"" + options + "}]}";
    };
    openWith("[" + labelled("Word", kMarhaba, "") + "," + labelled("Marks", kKataba, "") + "," +
             labelled("Bare", kKataba, ", \"tashkeel\": false") + "," +
             labelled("Digits", kMarhaba + U" 3", "") + "," +
             labelled("Western", kMarhaba + U" 3", ", \"hinduNumbers\": false") + "," +
             labelled("Latin", U"Level 3", "") + "," +
             R"({"name": "NoLabel", "components": [{"type": "FixLabelText"}]}])");
    EXPECT_EQ(text("Word"), utf8(kMarhaba));  // not before the object starts
    // The first frame starts the objects, and that is when the text is replaced.
    d.run(1);
    struct Case {
        const char* path;
        std::u32string shown;
    };
    const Case cases[] = {
        {"Word", kMarhabaShaped},
        {"Marks", kKatabaShaped},
        {"Bare", kKatabaBare},
        {"Digits", U"\u0663 " + kMarhabaShaped},  // the digit after an Arabic word: ٣, on the left
        {"Western", U"3 " + kMarhabaShaped},
        {"Latin", U"Level 3"},                     // no right-to-left letter: unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.path), utf8(c.shown)) << c.path;
    // Shaped once: later frames leave a label without a key alone.
    d.run(3);
    for (const Case& c : cases) EXPECT_EQ(text(c.path), utf8(c.shown)) << c.path;
    // Without a label beside it, FixLabelText adds none and stays on the object itself, so the
    // count is still one after four frames.
    EXPECT_EQ(d.world().find("NoLabel")->components().size(), 1u);
}

TEST_F(LanguageTest, AKeyedLabelStaysShapedThroughLanguageChanges) {
    // Title and Count take their text from the language files through a key, and Plain carries
    // literal text. All three have a FixLabelText, so the key is the one difference between them.
    openWith(R"([{"name": "UI", "components": [{"type": "UiRoot"}], "children": [
        {"name": "Title", "components": [{"type": "UiLabel", "key": "greeting"}, {"type": "FixLabelText"}]},
        {"name": "Count", "components": [{"type": "UiLabel", "key": "count"}, {"type": "FixLabelText"}]},
        {"name": "Plain", "components": [{"type": "UiLabel", "text": "Hi"}, {"type": "FixLabelText"}]}]}])");
    d.run(1);
    EXPECT_EQ(text("UI/Title"), "Hello");
    // The text expected after switching to a language; the steps run in order on the same labels,
    // so each one also tests the change from the step before.
    struct Step {
        const char* language;
        std::u32string title, count;
    };
    const Step steps[] = {
        {"ARA", kMarhabaShaped, U"\u0663 " + kMarhabaShaped},
        {"RUS", U"Привет", U"Уровень 3"},
        {"ARA", kMarhabaShaped, U"\u0663 " + kMarhabaShaped},  // shaped from the key, not twice
        {"ARA", kMarhabaShaped, U"\u0663 " + kMarhabaShaped},  // the same language again
        {"CHI", U"你好", U"第3关"},
        {"ENG", U"Hello", U"Level 3"},
    };
    for (const Step& s : steps) {
        // The labels are read after one frame, not straight after the call, so the new text and
        // its shaping both have a frame to arrive.
        ASSERT_TRUE(setInterfaceLanguage(d.world(), s.language));
        d.run(1);
        EXPECT_EQ(text("UI/Title"), utf8(s.title)) << s.language;
        EXPECT_EQ(text("UI/Count"), utf8(s.count)) << s.language;
        // Two more frames would expose repeated shaping, because running already shaped text
        // through the shaper again could change its order.
        d.run(2);
        EXPECT_EQ(text("UI/Title"), utf8(s.title)) << s.language << ", frames later";
    }
    // Code that puts new Arabic text on a keyed label gets it shaped as well.
    ASSERT_TRUE(setInterfaceLanguage(d.world(), "ARA"));
    d.run(1);
    // The key is still set here, but the text no longer comes from it. One frame later the label
    // must show the shaped form of the new word, not the greeting.
    d.at<UiLabel>("UI/Title").setText(utf8(kKataba));
    d.run(1);
    EXPECT_EQ(text("UI/Title"), utf8(kKatabaShaped));
    // A label without a key keeps what it was given.
    d.at<UiLabel>("UI/Plain").setText(utf8(kKataba));
    d.run(1);
    EXPECT_EQ(text("UI/Plain"), utf8(kKataba));
}

TEST_F(LanguageTest, AKeyedLabelThatWasHiddenDuringAChangeIsShapedWhenItReturns) {
    openWith(R"([{"name": "UI", "components": [{"type": "UiRoot"}], "children": [
        {"name": "Title", "components": [{"type": "UiLabel", "key": "greeting"}, {"type": "FixLabelText"}]}]}])");
    d.run(1);
    d.world().find("UI/Title")->setActive(false);
    ASSERT_TRUE(setInterfaceLanguage(d.world(), "ARA"));
    // This frame passes while the label is inactive, so the language change is already over when
    // the label returns. The shaping must therefore not depend on having been active at the moment
    // of the change.
    d.run(1);
    d.world().find("UI/Title")->setActive(true);
    d.run(1);
    EXPECT_EQ(text("UI/Title"), utf8(kMarhabaShaped));
}

}  // namespace
}  // namespace quillo::testing
