#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/commands.h"
#include "core/json.h"
#include "platform/render/image_file.h"
#include "platform/text/arabic_shaper.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// The fixture scene: world sprites in HD, a panel with buttons and labels in four scripts,
// a keyed label that a script switches to Arabic, a gesture indicator, a fitted screen.
TEST(LanguagesScene, TheScreenshotShowsEveryScriptAndTheDumpHoldsShapedArabic) {
    fs::path dir = fs::temp_directory_path() / ("quillo-languages-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string fixture = std::string(QUILLO_TEST_FIXTURES) + "/display/languages";
    fs::path shot = dir / "out.png", dump = dir / "dump.json";
    std::ostringstream out, err;
    ASSERT_EQ(runSimCommand({"--content", fixture, "--scene", "Languages", "--seconds", "1.2", "--size", "720x1280",
                             "--script", fixture + "/switch-to-arabic.json", "--screenshot", shot.string() + "@1",
                             "--dump", dump.string(), "--data-dir", (dir / "data").string()},
                            out, err),
              kExitOk)
        << err.str();

    std::string error;
    auto image = readImageFile(shot, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 720);
    EXPECT_EQ(image->height, 1280);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image->rgba.size(); i += 4 * 97)
        colours.insert(uint32_t(image->rgba[i]) << 16 | uint32_t(image->rgba[i + 1]) << 8 | image->rgba[i + 2]);
    EXPECT_GT(colours.size(), 50u) << "the screenshot looks blank";

    std::ifstream in(dump);
    Json d = Json::parse(in);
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
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillo
