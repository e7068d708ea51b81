/*
 * Checks how labels with a key follow the current language. The fixture writes the language files,
 * one incomplete and one broken, and then opens a scene with keyed, plain and hidden labels, so
 * the English text is there when the labels first need it. The tests switch language through the
 * fixture's ui object and read the labels back. A text missing from the current language falls
 * back to English, and then to the key itself.
 */
#include "platform/ui/localization.h"

#include <algorithm>

#include "platform/ui/label.h"
#include "ui_fixture.h"

namespace quillo::testing {
namespace {

class LocalizationTest : public UiTest {
protected:
    void SetUp() override {
        files.write("i18n/ENG.json", R"({"play": "Play", "quit": "Quit"})");
        files.write("i18n/FRE.json", R"({"play": "Jouer"})");
        files.write("i18n/RUS.json", R"({"play": )");  // broken
        open(R"([
          {"name": "UI", "components": [{"type": "UiRoot"}], "children": [
            {"name": "Play", "components": [{"type": "UiLabel", "key": "play"}]},
            {"name": "Quit", "components": [{"type": "UiLabel", "key": "quit"}]},
            {"name": "Odd", "components": [{"type": "UiLabel", "key": "nowhere"}]},
            {"name": "Plain", "components": [{"type": "UiLabel", "text": "7"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "UiLabel", "key": "play"}]}]}
        ])");
    }
    // Gives "?" for a path that finds no object, so a wrong path fails the comparison instead of
    // crashing. An object that is found must have a UiLabel.
    std::string label(const char* path) {
        SceneObject* o = world().find(path);
        return o ? o->getComponent<UiLabel>()->text : "?";
    }
    Localization& loc() { return ui->localization(); }
};

TEST_F(LocalizationTest, SwitchingLanguageRereadsKeyedLabelsWithFallbacks) {
    EXPECT_EQ(loc().language(), "ENG");
    EXPECT_EQ(label("UI/Play"), "Play");
    struct Case {
        const char* language;
        const char* play;
        const char* quit;
        bool reported;  // an error line about the file
    };
    const Case cases[] = {
        {"FRE", "Jouer", "Quit", false},  // a key missing in French shows the English text
        {"RUS", "Play", "Quit", true},    // a broken file: English, and a clear message
        {"GER", "Play", "Quit", true},    // no file at all
        {"ENG", "Play", "Quit", false},
    };
    for (const Case& c : cases) {
        // Drops earlier entries, so that an error about one language's file is not counted for the
        // next.
        w.log.clear();
        // A known language is accepted even if its file is broken or absent: the call still
        // returns true, and the trouble shows only in the log.
        ASSERT_TRUE(loc().setLanguage(c.language));
        run(1);
        EXPECT_EQ(loc().language(), c.language);
        EXPECT_EQ(label("UI/Play"), c.play) << c.language;
        EXPECT_EQ(label("UI/Quit"), c.quit) << c.language;
        EXPECT_EQ(label("UI/Odd"), "nowhere") << "an unknown key shows itself";
        EXPECT_EQ(label("UI/Plain"), "7") << "a label without a key keeps its text";
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for the prefix.
        bool reported = std::any_of(w.log.entries().begin(), w.log.entries().end(), [](const LogEntry& e) {
            return e.level == LogLevel::Error && e.text.rfind("Localisation file", 0) == 0;
        });
        EXPECT_EQ(reported, c.reported) << c.language;
    }
}

TEST_F(LocalizationTest, UnknownLanguageIsRefusedAndHiddenLabelsCatchUpWhenShown) {
    ASSERT_TRUE(loc().setLanguage("FRE"));
    EXPECT_FALSE(loc().setLanguage("../ENG"));
    EXPECT_TRUE(w.log.contains("Unknown language '../ENG'"));
    EXPECT_EQ(loc().language(), "FRE");
    world().find("UI/Hidden")->setActive(true);
    // No frame runs after setActive, so the label must read the French text as it becomes active.
    EXPECT_EQ(label("UI/Hidden"), "Jouer");
}

}  // namespace
}  // namespace quillo::testing
