/*
 * Runs the atlas build over a small fixture folder and checks the outcome at each stage. Most
 * tests call buildAllSheets and look at the sheets in memory: their names, sizes, pivots, pixels
 * and JSON. The last one goes through the command line instead and compares the files of two runs.
 * The expected values mirror the fixture's art, so a change there needs a matching change here.
 */
#include "art_cli.h"
#include "atlas_build.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace quillo::art {
namespace {

const std::filesystem::path kFixture = std::filesystem::path(ART_TEST_FIXTURES) / "basic";

// Returns a reference into `sheets`, so the vector must outlive it. A missing name throws, which
// ends the test with a failure.
const AtlasSheet& findSheet(const std::vector<AtlasSheet>& sheets, const std::string& name) {
    for (const AtlasSheet& sheet : sheets)
        if (sheet.name == name) return sheet;
    throw std::runtime_error("no sheet " + name);
}

std::map<std::string, SheetSprite> byName(const AtlasSheet& sheet) {
    std::map<std::string, SheetSprite> sprites;
    for (const SheetSprite& s : sheet.sprites) sprites[s.name] = s;
    return sprites;
}

TEST(AtlasBuild, EverySvgBecomesASpriteOfItsAtlasAtBothScales) {
    const std::vector<AtlasSheet> sheets = buildAllSheets(kFixture);
    const std::map<std::string, std::vector<std::string>> expected = {
        {"shapes", {"bar", "block", "dot"}}, {"tiny", {"pixel"}}};
    // Two atlases at two scales make four sheets; an extra or missing sheet fails here before any
    // lookup.
    ASSERT_EQ(sheets.size(), 4u);
    for (const auto& [atlas, names] : expected) {
        for (const std::string& sheetName : {atlas, atlas + "_HD"}) {
            std::vector<std::string> got;
            for (const SheetSprite& s : findSheet(sheets, sheetName).sprites) got.push_back(s.name);
            // Compares the vectors in order, so this also pins the sorting of sprites by name.
            EXPECT_EQ(got, names) << sheetName;
        }
    }
}

TEST(AtlasBuild, HdSpritesAreTwiceTheSdSizeAndKeepTheirPivots) {
    const std::vector<AtlasSheet> sheets = buildAllSheets(kFixture);
    struct Expect {
        const char* name;
        int sdWidth, sdHeight;
        double pivotX, pivotY;
    };
    // Sizes are those at scale 1. Only "bar" has a pivot away from the centre; the other two show
    // the default of 0.5, 0.5.
    const Expect table[] = {{"bar", 70, 12, 0.0, 0.25}, {"block", 33, 41, 0.5, 0.5}, {"dot", 20, 20, 0.5, 0.5}};
    // Not const, because operator[] is used below. A missing sprite would then appear with size 0
    // and fail the width check.
    auto sd = byName(findSheet(sheets, "shapes"));
    auto hd = byName(findSheet(sheets, "shapes_HD"));
    for (const Expect& e : table) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(sd[e.name].width, e.sdWidth);
        EXPECT_EQ(sd[e.name].height, e.sdHeight);
        EXPECT_EQ(hd[e.name].width, 2 * e.sdWidth);
        EXPECT_EQ(hd[e.name].height, 2 * e.sdHeight);
        // Pivots are fractions of the sprite, so both scales must hold the same values.
        for (const auto* sprites : {&sd, &hd}) {
            EXPECT_DOUBLE_EQ(sprites->at(e.name).pivot.x, e.pivotX);
            EXPECT_DOUBLE_EQ(sprites->at(e.name).pivot.y, e.pivotY);
        }
    }
}

TEST(AtlasBuild, SpritePixelsLandInTheirRectWithExtrudedEdges) {
    const std::vector<AtlasSheet> sheets = buildAllSheets(kFixture);
    for (const char* sheetName : {"shapes", "shapes_HD"}) {
        SCOPED_TRACE(sheetName);
        const AtlasSheet& sheet = findSheet(sheets, sheetName);
        // Copied by value, since the map from byName is gone at the end of this statement.
        const SheetSprite block = byName(sheet)["block"];
        const Image& img = sheet.image;
        // Pixels are premultiplied, but with full alpha (0xFF) the colour channels equal the plain
        // ones.
        const std::uint32_t red = 0xFFFF6F6Fu, ink = 0xFF3B2A4Du;
        // The block's outer ring is red, its centre ink.
        EXPECT_EQ(img.at(block.x, block.y), red);
        // At scale 1 the block is 33x41, so this reads the pixel 16 to the right and 20 down from
        // its corner.
        EXPECT_EQ(img.at(block.x + block.width / 2, block.y + block.height / 2), ink);
        // Each edge is copied one pixel outwards, corners included.
        EXPECT_EQ(img.at(block.x - 1, block.y - 1), red);
        // x + width is the first column past the sprite: for 33 columns, 0 to 32 are its own and
        // 33 is the copy.
        EXPECT_EQ(img.at(block.x + block.width, block.y + block.height / 2), red);
        EXPECT_EQ(img.at(block.x + block.width / 2, block.y + block.height), red);
    }
}

TEST(AtlasBuild, JsonDescribesTheSheet) {
    const std::vector<AtlasSheet> sheets = buildAllSheets(kFixture);
    for (const char* sheetName : {"shapes", "shapes_HD"}) {
        SCOPED_TRACE(sheetName);
        const AtlasSheet& sheet = findSheet(sheets, sheetName);
        // Parsing the text again checks the values without depending on layout or key order.
        const nlohmann::json doc = nlohmann::json::parse(sheetJson(sheet));
        EXPECT_EQ(doc["atlas"], sheetName);
        EXPECT_EQ(doc["scale"], sheet.scale);
        EXPECT_EQ(doc["image"], std::string(sheetName) + ".png");
        EXPECT_EQ(doc["width"], sheet.image.width);
        EXPECT_EQ(doc["height"], sheet.image.height);
        // Equal counts, together with the lookups below, rule out extra sprites in the JSON.
        ASSERT_EQ(doc["sprites"].size(), sheet.sprites.size());
        for (const SheetSprite& s : sheet.sprites) {
            const auto& entry = doc["sprites"][s.name];
            EXPECT_EQ(entry["x"], s.x);
            EXPECT_EQ(entry["y"], s.y);
            EXPECT_EQ(entry["w"], s.width);
            EXPECT_EQ(entry["h"], s.height);
            EXPECT_EQ(entry["pivot"], nlohmann::json::array({s.pivot.x, s.pivot.y}));
        }
    }
}

TEST(AtlasBuild, ToolWritesSdAndHdFilesAndRepeatsThemByteForByte) {
    test::ScratchDir scratch;
    const std::vector<std::filesystem::path> files = {
        "shapes.png", "shapes.json", "HD/shapes_HD.png", "HD/shapes_HD.json",
        "tiny.png",   "tiny.json",   "HD/tiny_HD.png",   "HD/tiny_HD.json"};
    std::map<std::filesystem::path, std::string> firstRun;
    // Each run gets its own folder, so the second cannot pass by finding files left from the
    // first.
    for (const char* run : {"first", "second"}) {
        std::ostringstream out, err;
        const auto outDir = scratch.path() / run;
        // The tool's error text is printed if the exit code is not 0.
        ASSERT_EQ(runArtCli({"--source", kFixture.string(), "--out", outDir.string()}, out, err), 0) << err.str();
        for (const auto& file : files) {
            ASSERT_TRUE(std::filesystem::exists(outDir / file)) << file;
            const std::string bytes = test::readBytes(outDir / file);
            // The first run stores the bytes of each file and the second compares against them.
            if (firstRun.count(file)) EXPECT_EQ(bytes, firstRun[file]) << file << " differs between runs";
            else firstRun[file] = bytes;
        }
    }
    // A PNG starts with one non-text byte, so the letters sit at positions 1 to 3. This guards
    // against two runs that agree on wrong content.
    EXPECT_EQ(firstRun["shapes.png"].substr(1, 3), "PNG");
}

}  // namespace
}  // namespace quillo::art
