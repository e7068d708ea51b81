/*
 * Checks how ScreenResolutionController adapts the camera and the interface root to a screen when
 * the scene starts. The numbers follow from a design of 1600 × 2560 with a camera size of 5: fixed
 * width scales both values by 0.625 divided by the visible aspect, and fixed height keeps them
 * unless a minimum width asks for more. Screens wider than 0.75 get side bars through the camera's
 * viewport first, and the aspect inside the bars is what counts. Further tests leave out the
 * camera or the root, and compare the fitted root with the screen it covers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/screen_resolution_controller.h"
#include "display_world.h"
#include "platform/render/camera.h"
#include "platform/render/frame_rate.h"
#include "platform/ui/ui_root.h"

namespace quillo::testing {
namespace {

struct Expect {
    ViewportRect viewport;
    double cameraSize;  // exact fraction
    // Whole virtual pixels. For 10/9 the sum is 25600 / 9 = 2844.4, which gives 2844; multiplying
    // before dividing matters, since 10 / 9 alone is 1 in integers.
    int virtualHeight;
};

struct Case {
    const char* label;
    int width, height;
    const char* mode;
    // Both are in camera units measured from the centre, like orthographicSize, and 0 means no
    // minimum. With size 5 on 1080 × 1920 the half width is 5 × 0.5625 = 2.8125, so a minimum
    // width of 3 raises the size to 3 / 0.5625 = 16/3.
    float minHeight, minWidth;
    Expect expect;
};

// 2560 × f with the fraction dropped, from the exact fraction num/den.
constexpr int uiHeight(long num, long den) { return static_cast<int>(2560 * num / den); }
constexpr ViewportRect kFull{0, 0, 1, 1};

// Worked rows: 1080 × 2400 has aspect 0.45, and 0.625 / 0.45 = 25/18. A square screen is cut to a
// viewport 3/4 wide, starting at 1/8, and is then fitted as aspect 0.75, giving 5/6. On 1920 ×
// 1080 the viewport is 0.75 / (16/9) = 27/64 wide, and its half width of 3.75 already exceeds the
// minimum of 3. A minimum height of 6 wins over 50/9 but not over 125/18.
const Case kCases[] = {
    {"1080x1920 fixed width", 1080, 1920, "FixedWidth", 0, 0, {kFull, 50.0 / 9, uiHeight(10, 9)}},
    {"1080x2400 fixed width", 1080, 2400, "FixedWidth", 0, 0, {kFull, 125.0 / 18, uiHeight(25, 18)}},
    {"1536x2048 fixed width: 0.75 is not wider", 1536, 2048, "FixedWidth", 0, 0, {kFull, 25.0 / 6, uiHeight(5, 6)}},
    {"1440x1440 fixed width: side bars", 1440, 1440, "FixedWidth", 0, 0,
     {{1.0f / 8, 0, 3.0f / 4, 1}, 25.0 / 6, uiHeight(5, 6)}},
    {"fixed width, minimum height 6", 1080, 1920, "FixedWidth", 6, 0, {kFull, 6, uiHeight(6, 5)}},
    {"fixed height, minimum width 3", 1080, 1920, "FixedHeight", 0, 3, {kFull, 16.0 / 3, uiHeight(16, 15)}},
    {"fixed height, landscape: bars, wide enough", 1920, 1080, "FixedHeight", 0, 3,
     {{37.0f / 128, 0, 27.0f / 64, 1}, 5, 2560}},
    {"fixed height, no minimum: nothing changes", 1080, 1920, "FixedHeight", 0, 0, {kFull, 5, 2560}},
    {"fixed height, no minimum, wide: only the bars", 2560, 1600, "FixedHeight", 0, 0,
     {{(1 - 0.75f / 1.6f) * 0.5f, 0, 0.75f / 1.6f, 1}, 5, 2560}},
    {"fixed width, minimum height below the fit", 1080, 2400, "FixedWidth", 6, 0, {kFull, 125.0 / 18, uiHeight(25, 18)}},
};

// The controller sits on the same object as the UiRoot and reaches the camera by name. Size 5 and
// height 2560 are the values before the fit, so a row that expects them unchanged shows that the
// fit left them alone.
std::string sceneFor(const Case& c) {
    return std::string(R"([
      {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "UI", "components": [{"type": "UiRoot", "virtualHeight": 2560},
        {"type": "ScreenResolutionController", "mainCamera": "Main Camera", "Mode": ")") +
           c.mode + R"(", "MinCameraHieght": )" + std::to_string(c.minHeight) +
           R"(, "MinCameraWidth": )" + std::to_string(c.minWidth) + "}]}]";
}

TEST(ScreenFit, EachScreenGetsItsViewportCameraSizeAndInterfaceHeight) {
    for (const Case& c : kCases) {
        // The loop variable must stay a reference into kCases, because its address gives the row
        // number used in the world's name.
        DisplayWorld d(std::string("fit") + std::to_string(&c - kCases));
        d.open(sceneFor(c), Screen{c.width, c.height});
        d.load();
        // Not yet: the fit happens when the scene starts.
        EXPECT_EQ(d.at<UiRoot>("UI").virtualHeight, 2560) << c.label;
        d.run(1);
        auto& camera = d.at<Camera>("Main Camera");
        // The expected size is a double fraction while the inputs are floats, hence the tolerance.
        EXPECT_NEAR(camera.orthographicSize, c.expect.cameraSize, 1e-5) << c.label;
        EXPECT_EQ(d.at<UiRoot>("UI").virtualHeight, c.expect.virtualHeight) << c.label;
        EXPECT_NEAR(camera.rect.x, c.expect.viewport.x, 1e-6) << c.label;
        EXPECT_NEAR(camera.rect.y, c.expect.viewport.y, 1e-6) << c.label;
        EXPECT_NEAR(camera.rect.w, c.expect.viewport.w, 1e-6) << c.label;
        EXPECT_NEAR(camera.rect.h, c.expect.viewport.h, 1e-6) << c.label;
        EXPECT_EQ(d.world().services().find<TargetFrameRate>()->framesPerSecond, 60) << c.label;
        // Once per scene: later frames leave the fit alone.
        d.run(3);
        EXPECT_NEAR(camera.orthographicSize, c.expect.cameraSize, 1e-5) << c.label;
    }
}

TEST(ScreenFit, MissingPartsSkipTheirHalfOfTheFit) {
    // One scene with something left out, and what must still come out of it on a 1080 × 1920
    // screen.
    struct Part {
        const char* label;
        const char* objects;
        double cameraSize;   // -1: no camera in the scene
        int virtualHeight;   // -1: no root to look at
        // Whether the missing camera must be logged; it is compared in both directions, so an
        // unexpected message fails too.
        bool reported;
    };
    // The roots here give no virtualHeight and are expected to start from 2560. The last scene
    // sets no Mode and must behave as FixedHeight, which has nothing to work on without a camera,
    // whereas FixedWidth can still fit the root alone.
    const Part parts[] = {
        {"fixed width without a camera: the root still fits",
         R"([{"name": "UI", "components": [{"type": "UiRoot"}, {"type": "ScreenResolutionController", "Mode": "FixedWidth"}]}])",
         -1, uiHeight(10, 9), false},
        {"fixed width, root named elsewhere",
         R"([{"name": "UI", "components": [{"type": "UiRoot"}]},
             {"name": "Main Camera", "components": [{"type": "Camera"},
               {"type": "ScreenResolutionController", "Mode": "FixedWidth", "Root": "UI", "mainCamera": "Main Camera"}]}])",
         50.0 / 9, uiHeight(10, 9), false},
        {"fixed width without a root: the camera still fits",
         R"([{"name": "Main Camera", "components": [{"type": "Camera"},
               {"type": "ScreenResolutionController", "Mode": "FixedWidth", "mainCamera": "Main Camera"}]}])",
         50.0 / 9, -1, false},
        {"fixed height without a camera: said, nothing changes",
         R"([{"name": "UI", "components": [{"type": "UiRoot"}, {"type": "ScreenResolutionController", "MinCameraWidth": 3}]}])",
         -1, 2560, true},
    };
    for (const Part& p : parts) {
        DisplayWorld d(std::string("fit-part") + std::to_string(&p - parts));
        d.open(p.objects, Screen{1080, 1920});
        d.load();
        d.run(1);
        // A value of -1 skips the lookup as well as the comparison, since the scene has no such
        // component to fetch.
        if (p.cameraSize >= 0) {
            EXPECT_NEAR(d.at<Camera>("Main Camera").orthographicSize, p.cameraSize, 1e-5) << p.label;
        }
        if (p.virtualHeight >= 0) {
            EXPECT_EQ(d.at<UiRoot>("UI").virtualHeight, p.virtualHeight) << p.label;
        }
        EXPECT_EQ(d.logMentions("FixedHeight needs mainCamera"), p.reported) << p.label;
    }
}

TEST(ScreenFit, TheFittedInterfaceSpansTheScreenAsTheVirtualHeightSays) {
    // After the fit a root of 2844 virtual pixels on 1080 × 1920 is 1600 wide: the design width.
    DisplayWorld d("fit-span");
    d.open(sceneFor(kCases[0]), Screen{1080, 1920});
    d.load();
    d.run(1);
    Screen screen{1080, 1920};
    // The dropped fraction shows here: 2844 × 1080 / 1920 = 1599.75, so the width is compared
    // within one pixel.
    EXPECT_NEAR(d.at<UiRoot>("UI").virtualWidth(screen), 1600, 1.0);
    // The root's scale maps its whole virtual height onto 2 units, whatever that height is.
    EXPECT_FLOAT_EQ(d.at<UiRoot>("UI").transform().localScale().x, 2.0f / 2844);
}

}  // namespace
}  // namespace quillo::testing
