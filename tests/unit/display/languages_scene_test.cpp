#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../app/sim_harness.h"
#include "core/json.h"
#include "platform/render/image_file.h"
#include "platform/text/arabic_shaper.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// The fixture scene: world sprites in HD, a panel with buttons and labels in four scripts,
// a keyed label that a script switches to Arabic, a gesture indicator, a fitted screen.
TEST(LanguagesScene, TheScreenshotShowsEveryScriptAndTheDumpHoldsShapedArabic) {
    SimHarness sim("languages");
    std::string fixture = std::string(QUILLO_TEST_FIXTURES) + "/display/languages";
    sim.useContent(fixture);
    fs::path shot = sim.dir() / "out.png";
    ASSERT_EQ(sim.attempt({"--scene", "Languages", "--seconds", "1.2", "--size", "720x1280", "--script",
                           fixture + "/switch-to-arabic.json", "--screenshot", shot.string() + "@1"}),
              kExitOk)
        << sim.err();

    std::string error;
    auto image = readImageFile(shot, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 720);
    EXPECT_EQ(image->height, 1280);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image->rgba.size(); i += 4 * 97)
        colours.insert(uint32_t(image->rgba[i]) << 16 | uint32_t(image->rgba[i + 1]) << 8 | image->rgba[i + 2]);
    EXPECT_GT(colours.size(), 50u) << "the screenshot looks blank";

    Json d = sim.dump();
    auto component = [&](const std::string& path, const char* type) -> Json {
        for (auto& o : d["objects"])
            if (o["path"] == path) return o["components"][type];
        return nullptr;
    };
    auto label = [&](const std::string& path) { return component(path, "UiLabel")["text"].get<std::string>(); };
    // The Arabic button, shaped once when it started; the keyed label, shaped again after
    // the script switched the language to Arabic (digit 3 became ٣).
    EXPECT_EQ(label("UI/Panel/Button2/Label"), shapeRightToLeft("ابدأ اللعب"));
    EXPECT_EQ(label("UI/Panel/Keyed"), shapeRightToLeft("تتشكّل من جديد بعد تغيير اللغة 3"));
    EXPECT_EQ(label("UI/Panel/Keyed").rfind("\u0663 ", 0), 0u);
    EXPECT_EQ(label("UI/Panel/Button1/Label"), "Играть");
    EXPECT_EQ(label("UI/Panel/Button3/Label"), "开始游戏");
    // The screen was fitted: 720 × 1280 is narrower than the design, so the view grew by 10/9.
    EXPECT_NEAR(component("Main Camera", "Camera")["orthographicSize"].get<double>(), 4.8, 1e-4);
    EXPECT_EQ(component("UI", "UiRoot")["virtualHeight"], 1422);
}

}  // namespace
}  // namespace quillo
