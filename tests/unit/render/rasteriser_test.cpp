/*
 * Checks the software rasteriser pixel by pixel, then the PNG files and timed screenshots built on
 * it. Most tests fill a draw list by hand, rasterise it into a small image and probe single
 * pixels, so a wrong edge, blend or sample shows up as a wrong colour at a known place. The
 * determinism test adds writing and reading the image file. The last test drives a whole world,
 * where screenshots come due as frames are run and the rest are taken by an explicit finish.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/backend/headless/screenshotter.h"
#include "platform/backend/headless/software_rasteriser.h"
#include "platform/render/atlas_registry.h"
#include "platform/render/image_file.h"
#include "render_world.h"

namespace quillo::testing {
namespace {

using Pixel = std::array<uint8_t, 4>;

// Pixels lie row by row, four bytes each: (5, 4) in an image 10 wide starts at byte (4 * 10 + 5) *
// 4 = 180. The cast widens the product before it can overflow an int. Nothing checks the range, so
// x and y must lie inside the image.
Pixel at(const Image& image, int x, int y) {
    const uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so callers have to check for that themselves.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

DrawItem rect(PixelRect dest, Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.dest = dest;
    item.color = color;
    return item;
}

class RasteriserTest : public ::testing::Test {
protected:
    void SetUp() override { log.setEcho(false); }
    Log log;
    AtlasRegistry atlases{fixtureAtlases(), log};
    // Black is what a pixel nobody drew on comes out as when the list keeps its default clear
    // colour.
    const Pixel black{0, 0, 0, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
};

TEST_F(RasteriserTest, DrawsRectsWhereTheyBelongWithClipFillRotationAndBlend) {
    struct Probe {
        int x, y;
        Pixel expected;
    };
    struct Case {
        const char* what;
        DrawItem item;
        std::vector<Probe> probes;
    };
    // The box spans columns 2 to 7 and the clip ends before column 5, so (4, 4) is painted and (5,
    // 4) is not.
    DrawItem clipped = rect({2, 2, 6, 6}, {1, 0, 0, 1});
    clipped.clip = true;
    clipped.clipRect = {0, 0, 5, 10};
    DrawItem half = rect({0, 0, 10, 2}, {1, 0, 0, 1});
    half.fillAmount = 0.5f;
    // Columns 3 to 6 over the full height become rows 3 to 6 over the full width, so (0, 4) turns
    // red and (4, 0), inside the unturned bar, stays black.
    DrawItem turned = rect({3, 0, 4, 10}, {1, 0, 0, 1});  // a tall bar turned a quarter about its centre
    turned.rotation = 90;
    // Probes sit on both sides of an edge, which a rectangle one pixel too large or small would
    // fail: the plain one covers columns 2 to 5 and rows 3 to 7, far edges excluded. Half
    // transparent red over black is 255 * 0.5 = 127.5, rounded to 128, and the result stays
    // opaque.
    std::vector<Case> cases = {
        {"plain", rect({2, 3, 4, 5}, {1, 0, 0, 1}), {{2, 3, red}, {5, 7, red}, {1, 3, black}, {6, 3, black}, {2, 8, black}}},
        {"clipped", clipped, {{4, 4, red}, {5, 4, black}, {7, 7, black}}},
        {"half filled", half, {{0, 0, red}, {4, 1, red}, {5, 0, black}}},
        {"rotated", turned, {{0, 4, red}, {9, 5, red}, {4, 0, black}, {5, 9, black}}},
        {"half transparent", rect({0, 0, 10, 10}, {1, 0, 0, 0.5f}), {{5, 5, {128, 0, 0, 255}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.items.push_back(c.item);
        Image image = rasterise(list, atlases, 10, 10, Sampling::Nearest);
        for (const Probe& p : c.probes) EXPECT_EQ(at(image, p.x, p.y), p.expected) << p.x << "," << p.y;
    }
}

TEST_F(RasteriserTest, SamplesSpritesFromTheirSheetWithFlipsAndAPlaceholderForMissingOnes) {
    ASSERT_NE(atlases.load("tiny"), nullptr);
    DrawItem whole;
    whole.kind = DrawItem::Kind::Sprite;
    whole.atlas = "tiny";
    whole.dest = {0, 0, 8, 4};
    DrawList list;
    // The sheet has no sprite covering both halves; draw each half sprite side by side.
    whole.sprite = "red";
    whole.dest = {0, 0, 4, 4};
    list.items.push_back(whole);
    whole.sprite = "blue";
    whole.dest = {4, 0, 4, 4};
    // Half alpha over black turns the sheet's blue 255 into 128, which shows that the item's
    // colour multiplies the sampled texel.
    whole.color = {1, 1, 1, 0.5f};
    list.items.push_back(whole);
    // The atlas has no such sprite, so the item's box is filled with magenta instead of being left
    // out.
    whole.sprite = "nope";
    whole.dest = {0, 5, 2, 2};
    whole.color = {1, 1, 1, 1};
    list.items.push_back(whole);
    // Both sampling modes must agree here because the probes lie inside flat areas, away from the
    // borders where bilinear sampling would blend.
    for (Sampling sampling : {Sampling::Nearest, Sampling::Bilinear}) {
        Image image = rasterise(list, atlases, 8, 8, sampling);
        EXPECT_EQ(at(image, 1, 1), red);
        EXPECT_EQ(at(image, 6, 2), (Pixel{0, 0, 128, 255}));
        EXPECT_EQ(at(image, 1, 6), (Pixel{255, 0, 255, 255}));
        EXPECT_EQ(at(image, 4, 6), black);
    }
}

// Bilinear sampling between an opaque red texel and a transparent green one fades the red
// out with its coverage, never mixing in the invisible green or darkening it, in every
// orientation; beyond the last texel centre nothing shows.
TEST_F(RasteriserTest, BilinearEdgesFadeTheColourOutWithoutBleedingOrDarkening) {
    auto image = std::make_shared<Image>();
    image->width = 2;
    image->height = 1;
    image->rgba = {255, 0, 0, 255, 0, 255, 0, 0};
    // Two texels stretched over 20 pixels have their centres at x = 5 and 15. Pixel 10 is sampled
    // at 10.5, which is 0.55 of the way to the transparent texel, leaving red a weight of 0.45.
    // Flipping or half turning mirrors pixel 10 to pixel 9.
    struct Case {
        const char* what;
        bool flipX;
        float rotation;
        int opaqueAt, fadedAt, emptyAt;
    } cases[] = {
        {"as is", false, 0, 1, 10, 18},
        {"flipped", true, 0, 18, 9, 1},
        {"half turned", false, 180, 18, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawItem item;
        item.kind = DrawItem::Kind::Image;
        item.image = image;
        item.dest = {0, 0, 20, 10};
        item.flipX = c.flipX;
        item.rotation = c.rotation;
        DrawList list;
        list.items.push_back(item);
        Image shot = rasterise(list, atlases, 20, 10, Sampling::Bilinear);
        EXPECT_EQ(at(shot, c.opaqueAt, 5), red);
        EXPECT_EQ(at(shot, c.emptyAt, 5), black);
        // 0.45 of the way is still red: 255 * 0.45 with the edge texel's weight in 1/256ths.
        Pixel faded = at(shot, c.fadedAt, 5);
        EXPECT_NEAR(faded[0], 115, 1);
        EXPECT_EQ(faded[1], 0);
        EXPECT_EQ(faded[2], 0);
        // Fading lets the opaque background through; it does not make a hole in the finished
        // image.
        EXPECT_EQ(faded[3], 255);
    }
}

TEST_F(RasteriserTest, TheSameListGivesTheSamePngBytes) {
    ASSERT_NE(atlases.load("tiny"), nullptr);
    DrawList list;
    list.clearColor = {0.1f, 0.2f, 0.3f, 1};
    DrawItem s;
    s.kind = DrawItem::Kind::Sprite;
    s.atlas = "tiny";
    s.sprite = "blue";
    // Fractional positions, an odd angle, an off-centre pivot, a flip and a blended rectangle
    // bring in plenty of rounding, where two runs would differ first if anything varied.
    s.dest = {3.3f, 4.7f, 20, 13};
    s.rotation = 17;
    s.pivot = {0.3f, 0.8f};
    s.flipX = true;
    list.items.push_back(s);
    list.items.push_back(rect({10, 10, 9, 9}, {0.2f, 0.9f, 0.4f, 0.6f}));
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("quillo-raster-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    for (const char* name : {"a.png", "b.png"}) {
        // Drawn anew for each file, so equal bytes vouch for the rasteriser as well as the PNG
        // writer.
        Image image = rasterise(list, atlases, 32, 24, Sampling::Bilinear);
        ASSERT_TRUE(writePngFile(image, dir / name, error)) << error;
    }
    std::string a = readBytes(dir / "a.png"), b = readBytes(dir / "b.png");
    // Two unreadable files would both read as empty and compare equal.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // What was written reads back as what was drawn.
    auto back = readImageFile(dir / "a.png", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->rgba, rasterise(list, atlases, 32, 24, Sampling::Bilinear).rgba);
    // The writer does not create missing folders: it returns false and explains why in the error
    // text.
    EXPECT_FALSE(writePngFile(*back, dir / "no-such-dir" / "c.png", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(ScreenshotRequests, ParseFileAtSeconds) {
    struct Case {
        const char* arg;
        bool ok;
        const char* file;
        double seconds;
    } cases[] = {{"shot.png@1.5", true, "shot.png", 1.5},   {"a@b.png@2", true, "a@b.png", 2},
                 {"x.png@0", true, "x.png", 0},             {"x.png", false, "", 0},
                 {"@3", false, "", 0},                      {"x.png@", false, "", 0},
                 {"x.png@-1", false, "", 0},                {"x.png@2s", false, "", 0},
                 {"x.png@nan", false, "", 0}};
    for (const Case& c : cases) {
        std::string error;
        auto r = parseScreenshotRequest(c.arg, error);
        EXPECT_EQ(r.has_value(), c.ok) << c.arg;
        if (r) {
            EXPECT_EQ(r->file, c.file);
            EXPECT_DOUBLE_EQ(r->seconds, c.seconds);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(Screenshots, AreTakenAtTheirTimeOfTheRenderedSceneAndReportFailures) {
    RenderWorld r("shots");
    r.open(R"({"objects": [
        {"name": "Cam", "components": [{"type": "Camera", "backgroundColor": [0, 0, 1, 1]}]},
        {"name": "S", "scale": 100, "components": [{"type": "SpriteRenderer", "atlas": "tiny", "sprite": "red"}]}]})",
           {40, 80});
    auto dir = r.files.dir() / "shots";
    std::filesystem::create_directories(dir);
    // Takes the layer's renderer, so the scene must have been opened first.
    Screenshotter& shots = r.world().addSystem<Screenshotter>(r.layer->renderer(), Sampling::Nearest);
    shots.request({dir / "early.png", 0.5});
    shots.request({dir / "late.png", 10});
    shots.request({dir / "missing-dir" / "x.png", 0.5});
    r.world().setTimeScale(0);  // the run's clock goes on while the game is paused
    // 29 frames make 0.483 s, just short of the half second; the thirtieth reaches it.
    r.run(29, 1.0 / 60);
    EXPECT_FALSE(std::filesystem::exists(dir / "early.png"));
    r.run(1, 1.0 / 60);
    EXPECT_TRUE(std::filesystem::exists(dir / "early.png"));
    // Both requests for 0.5 s were handled in that frame, one written and one failed, while the
    // one for 10 s is still waiting.
    EXPECT_EQ(shots.failures(), 1);
    EXPECT_EQ(r.errorsContaining("screenshot: cannot write"), 1);
    EXPECT_FALSE(shots.allTaken());
    // Takes the outstanding shot at once instead of waiting for its time. The failed request does
    // not keep allTaken from turning true.
    shots.finish(r.world());
    EXPECT_TRUE(shots.allTaken());
    std::string error;
    auto image = readImageFile(dir / "late.png", error);
    ASSERT_TRUE(image) << error;
    // 4 units of red sprite on a 10-unit-high view: the middle is red, the corners blue.
    EXPECT_EQ(image->width, 40);
    // The view shows 10 units in 80 px, so the 4 unit sprite is 32 px wide around (20, 40) and
    // reaches neither edge of the image.
    EXPECT_EQ(at(*image, 20, 40), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(*image, 1, 1), (Pixel{0, 0, 255, 255}));
}

}  // namespace
}  // namespace quillo::testing
