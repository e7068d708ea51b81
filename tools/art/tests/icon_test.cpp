/*
 * Runs the command line's icon mode inside the test process and inspects the icon theme it writes.
 * The first test turns one SVG into a scalable copy and a PNG per requested size, then reads the
 * sizes back from the PNG bytes. The second feeds it bad pictures and bad size lists and checks
 * the exit code, the message and that no theme folder appears. Both go through one helper that
 * builds the argument list and hands back the error text.
 */
#include "art_cli.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <sstream>

namespace quillo::art {
namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header chunk.
std::pair<int, int> pngSize(const fs::path& file) {
    const std::string bytes = test::readBytes(file);
    // The signature and the header chunk's length and type fill 16 bytes, and width and height
    // take four each, hence 24. Byte 0 is not a letter, so the comparison starts at 1. A missing
    // or foreign file yields {0, 0}, which matches no expected size.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](std::size_t at) {
        int v = 0;
        // The bytes come highest first: 0, 0, 1, 0 gives 256. The cast matters where char is
        // signed, since a byte from 128 up would otherwise count as negative.
        for (std::size_t i = at; i < at + 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[i]);
        return v;
    };
    return {word(16), word(20)};
}

// Returns the exit code and replaces err with what went to the error stream; the normal output is
// dropped.
int runIcon(const fs::path& svg, const fs::path& palette, const std::string& sizes, const fs::path& out,
            std::string& err) {
    std::ostringstream o, e;
    int code = runArtCli({"--icon", svg.string(), "--palette", palette.string(), "--sizes", sizes, "--out", out.string()},
                         o, e);
    err = e.str();
    return code;
}

TEST(Icon, WritesAThemeWithPaletteAppliedAndEverySize) {
    test::ScratchDir scratch;
    test::writeText(scratch.path() / "palette.json", R"({"ink": "#3B2A4D"})");
    test::writeText(scratch.path() / "game.svg",
                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" fill="{{ink}}"/></svg>)");
    std::string err;
    ASSERT_EQ(runIcon(scratch.path() / "game.svg", scratch.path() / "palette.json", "48,128,256",
                      scratch.path() / "hicolor", err), 0) << err;
    const std::string scalable = test::readBytes(scratch.path() / "hicolor/scalable/apps/game.svg");
    // The copy must carry the colour itself, because a desktop that loads the theme knows nothing
    // of the palette.
    EXPECT_NE(scalable.find("#3B2A4D"), std::string::npos);
    EXPECT_EQ(scalable.find("{{"), std::string::npos) << "a theme's SVG must be a plain picture";
    for (int size : {48, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        // Size 48 is expected at hicolor/48x48/apps/game.png, named after the SVG. The source is
        // 64 pixels wide, so the sizes cover scaling both down and up.
        EXPECT_EQ(pngSize(scratch.path() / "hicolor" / folder / "apps" / "game.png"), std::make_pair(size, size))
            << folder;
    }
}

TEST(Icon, FaultsWriteNothing) {
    struct Case {
        const char* label;
        const char* svg;
        const char* sizes;
        int code;
        const char* phrase;
    };
    // Faults in the picture exit with 3, faults in the arguments with 2. "48,big" starts with a
    // valid size, so it also shows that the whole list is checked before the first file is
    // written.
    const Case cases[] = {
        {"not square", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"/>)", "48", 3, "square"},
        {"unknown colour", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect fill="{{nope}}"/></svg>)",
         "48", 3, "nope"},
        {"size too small", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"/>)", "8", 2, "--sizes"},
        {"size not a number", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"/>)", "48,big", 2, "--sizes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::ScratchDir scratch;
        test::writeText(scratch.path() / "palette.json", R"({"ink": "#3B2A4D"})");
        test::writeText(scratch.path() / "bad.svg", c.svg);
        std::string err;
        EXPECT_EQ(runIcon(scratch.path() / "bad.svg", scratch.path() / "palette.json", c.sizes,
                          scratch.path() / "hicolor", err), c.code);
        EXPECT_NE(err.find(c.phrase), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(scratch.path() / "hicolor"));
    }
}

}  // namespace
}  // namespace quillo::art
