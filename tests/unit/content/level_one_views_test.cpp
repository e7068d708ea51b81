// Level 1 as a player sees it, through `quillo sim`: in Arabic (chosen in the menu, so stored)
// every localised label on screen holds shaped text, panels included; and a hint run shows
// the hand from the script's first gesture on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../app/sim_harness.h"
#include "app/commands.h"
#include "core/json.h"
#include "platform/render/image_file.h"
#include "platform/store/settings_command.h"
#include "platform/text/arabic_shaper.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

class LevelOneViews : public ::testing::Test {
protected:
    std::string data() const { return sim_.data().string(); }
    Json sim(std::vector<std::string> args, const Json& script = Json::array()) {
        return script.empty() ? sim_.run(std::move(args)) : sim_.run(std::move(args), script);
    }

    SimHarness sim_{std::string("level-one-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// A tap on a point of the level's 720 x 1280 interface, on the sim's 540 x 960 screen.
Json tap(double t, float x, float y) {
    Json at = Json::array({270.0 + 0.75 * x, 480.0 - 0.75 * y});
    return Json::array({{{"time", t}, {"event", "pointer-down"}, {"screen", at}},
                        {{"time", t + 0.05}, {"event", "pointer-up"}, {"screen", at}}});
}

bool hasPresentationForms(const std::string& utf8) {
    // U+FE70..U+FEFF (and U+FB50..U+FDFF) are EF B9 B0.. EF BB BF (EF AD 90.. EF B7 BF) in UTF-8.
    for (size_t i = 0; i + 2 < utf8.size(); ++i) {
        auto b0 = static_cast<unsigned char>(utf8[i]), b1 = static_cast<unsigned char>(utf8[i + 1]);
        if (b0 == 0xEF && b1 >= 0xAD && b1 <= 0xBB) return true;
    }
    return false;
}

TEST_F(LevelOneViews, InArabicEveryLocalisedLabelIsShapedRightToLeft) {
    {
        std::ostringstream out, err;
        ASSERT_EQ(runSettingsCommand({"set-string", "Language", "ARA", "--data-dir", data()}, out, err), kExitOk);
    }
    Json arabic = Json::parse(std::ifstream(fs::path(QUILLO_SOURCE_CONTENT) / "i18n" / "ARA.json"));
    // The level as it opens (its caption), then with the pause menu and with the hint panel.
    struct View {
        const char* name;
        Json script;
        const char* panel;
    };
    const View views[] = {
        {"opening", Json::array(), nullptr},
        {"paused", tap(1.5, 300, 580), "UI/PauseMenu"},
        {"hint panel", tap(1.5, -300, 580), "UI/HintConfirmation"},
    };
    for (const View& v : views) {
        Json d = sim({"--scene", "Level1", "--seconds", "2.0"}, v.script);
        int keyed = 0, filled = 0;
        bool panelSeen = v.panel == nullptr;
        for (const auto& o : d["objects"]) {
            if (!o["active"].get<bool>() || !o["components"].contains("UiLabel")) continue;
            const Json& label = o["components"]["UiLabel"];
            const std::string path = o["path"], text = label["text"];
            const std::string key = label["key"];
            if (v.panel && path.rfind(v.panel, 0) == 0) panelSeen = true;
            if (!key.empty()) {
                ++keyed;
                EXPECT_EQ(text, shapeRightToLeft(arabic[key].get<std::string>())) << v.name << ": " << path;
                EXPECT_TRUE(hasPresentationForms(text)) << v.name << ": " << path << " shows " << text;
            } else if (o["components"].contains("PlaceholderLabel")) {
                ++filled;
                EXPECT_TRUE(hasPresentationForms(text)) << v.name << ": " << path << " shows " << text;
            }
        }
        EXPECT_TRUE(panelSeen) << v.name << ": the tap did not open " << v.panel;
        EXPECT_GE(keyed, 1) << v.name;
        EXPECT_GE(filled, 1) << v.name << ": the footer's level title at least";
    }
}

// Pixels of the hand's white glove in a box around the hand's place on screen.
int glovePixels(const Image& image, float worldX, float worldY) {
    // Camera of half-height 4.8 on a 540 x 960 screen: 100 pixels per world unit.
    int cx = static_cast<int>(270 + 100 * worldX), cy = static_cast<int>(480 - 100 * worldY);
    int n = 0;
    for (int y = cy - 70; y <= cy + 70; ++y)
        for (int x = cx - 60; x <= cx + 60; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++n;
        }
    return n;
}

TEST_F(LevelOneViews, AHintRunShowsTheHandFromItsFirstGesture) {
    // The script moves the hand and swipes at 0.3 s and hides it at 2.6 s.
    fs::path during = sim_.dir() / "during.png", after = sim_.dir() / "after.png";
    Json d = sim({"--scene", "Level1", "--hint", "--seconds", "3.0", "--screenshot", during.string() + "@0.45",
                  "--screenshot", after.string() + "@2.9"});
    std::string error;
    auto shown = readImageFile(during, error);
    ASSERT_TRUE(shown) << error;
    auto hidden = readImageFile(after, error);
    ASSERT_TRUE(hidden) << error;
    // The hand stood at (0.45, 2.0) and swiped down; its glove fills part of the box.
    int withHand = glovePixels(*shown, 0.45f, 2.0f);
    int withoutHand = glovePixels(*hidden, 0.45f, 2.0f);
    EXPECT_GT(withHand, 1500) << "the glove is on screen at the first gesture";
    EXPECT_LT(withoutHand, 100) << "and gone once the script hid it";
    for (const auto& o : d["objects"]) {
        if (o["path"] == "Hints/Hand") {
            EXPECT_FALSE(o["active"].get<bool>());
        }
    }
}

TEST_F(LevelOneViews, TheRopesRunningSoundLastsAsLongAsTheRopeRuns) {
    Json d = sim({"--scene", "Level1", "--hint", "--seconds", "5.0"});
    std::vector<Json> rope;
    for (const auto& e : d["events"])
        if (e["kind"].get<std::string>().rfind("audio", 0) == 0 && e["detail"]["source"] == "Rope") rope.push_back(e);
    ASSERT_EQ(rope.size(), 2u) << "one start, one stop";
    EXPECT_EQ(rope[0]["kind"], "audio-play");
    EXPECT_EQ(rope[0]["detail"]["clip"], "rope");
    EXPECT_EQ(rope[0]["detail"]["loop"], true) << "the clip is shorter than the rope's run";
    EXPECT_EQ(rope[1]["kind"], "audio-stop");
    // The rope runs its whole travel (about three seconds) and stops at its end.
    EXPECT_GT(rope[1]["time"].get<double>() - rope[0]["time"].get<double>(), 2.5);
}

}  // namespace
}  // namespace quillo
