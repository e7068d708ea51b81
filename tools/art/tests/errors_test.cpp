/*
 * Feeds the art tool sources with one fault each and checks that it refuses them with a message
 * that helps to find the fault. One table of faults drives two tests: the first calls the library
 * and expects an ArtError, the second runs the real binary and expects exit code 3, the message on
 * standard error and no output folder. Further tests cover bad arguments, which exit with 2, and
 * art folders that are missing or hold no atlas.
 */
#include "art_cli.h"
#include "art_error.h"
#include "atlas_build.h"
#include "test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace quillo::art {
namespace {

// The good sprite draws its fill from this one colour, so the pair resolves on its own and the
// fault added by a case is the only thing to complain about.
constexpr const char* kPalette = R"({"ink": "#3B2A4D"})";
constexpr const char* kGoodSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="{{ink}}"/></svg>)";

struct FaultCase {
    const char* label;
    // The path is relative to the source root, and writeText creates its folder when needed.
    const char* file;      // written into atlas "faulty" (or "palette.json" at the root)
    const char* contents;
    const char* blamed;    // file name the message must carry
    const char* phrase;    // what the message must say about it
};

// Each blamed name and phrase must occur word for word in the message, so rewording an error in
// the tool means changing this table too. The malformed pivot names "good", a sprite that exists,
// so that its single number is at fault and not its name.
const FaultCase kFaults[] = {
    {"truncated XML", "faulty/broken.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect)",
     "broken.svg", "cannot parse SVG"},
    {"not SVG at all", "faulty/garbage.svg", "this is no picture", "garbage.svg", "cannot parse SVG"},
    {"no size", "faulty/sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)",
     "sizeless.svg", "whole-pixel width and height"},
    {"fractional size", "faulty/fraction.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10.5" height="10"/>)",
     "fraction.svg", "whole-pixel width and height"},
    {"unknown colour", "faulty/colour.svg",
     R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect fill="{{no_such}}"/></svg>)", "colour.svg",
     "unknown palette colour 'no_such'"},
    {"unclosed placeholder", "faulty/open.svg",
     R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect fill="{{ink"/></svg>)", "open.svg",
     "unclosed palette placeholder"},
    {"text element", "faulty/words.svg",
     R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text>Hi</text></svg>)", "words.svg",
     "text elements are not allowed"},
    {"pivot of unknown sprite", "faulty/pivots.json", R"({"ghost": [0.5, 0.5]})", "pivots.json", "'ghost'"},
    {"malformed pivot", "faulty/pivots.json", R"({"good": [0.5]})", "pivots.json", "[x, y]"},
    {"malformed palette", "palette.json", R"({"ink": "dark purple"})", "palette.json", "'ink'"},
};

// The faulty file goes last on purpose: in the "malformed palette" case it has to overwrite the
// valid palette.json written first.
void writeFaultySources(const std::filesystem::path& root, const FaultCase& fault) {
    test::writeText(root / "palette.json", kPalette);
    test::writeText(root / "faulty" / "good.svg", kGoodSvg);
    test::writeText(root / fault.file, fault.contents);
}

TEST(ArtFaults, BrokenSourceIsAnErrorNamingTheFile) {
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.label);
        // Declared inside the loop so that the folder is wiped between cases; a broken file left
        // by one case would otherwise be blamed in the next.
        test::ScratchDir scratch;
        writeFaultySources(scratch.path(), fault);
        try {
            buildAllSheets(scratch.path());
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test through the framework.
            ADD_FAILURE() << "no error";
        } catch (const ArtError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(fault.blamed), std::string::npos) << message;
            EXPECT_NE(message.find(fault.phrase), std::string::npos) << message;
        }
    }
}

TEST(ArtFaults, ToolExitsNonZeroAndWritesNothing) {
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.label);
        test::ScratchDir scratch;
        writeFaultySources(scratch.path() / "art", fault);
        // Sources sit in "art" and this folder is not created here, so if it exists after the run,
        // the tool made it.
        const auto out = scratch.path() / "out";
        const auto errFile = scratch.path() / "stderr.txt";
        // Quotes keep paths with spaces whole for the shell. Standard output is dropped, and
        // standard error goes to a file so that the message can be searched.
        const std::string command = std::string("'") + ART_TOOL_BINARY + "' --source '" + (scratch.path() / "art").string() +
                                    "' --out '" + out.string() + "' >/dev/null 2>'" + errFile.string() + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code; WEXITSTATUS means something only
        // after a normal exit, so a crash has to stop the test here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
        const std::string err = test::readBytes(errFile);
        EXPECT_NE(err.find(fault.blamed), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(out)) << "outputs written despite the fault";
    }
}

TEST(ArtFaults, BadArgumentsExitWithTwo) {
    // In turn: no arguments, an option without its value, a source without --out, and an unknown
    // option.
    const std::vector<std::vector<std::string>> cases = {{}, {"--source"}, {"--source", "x"}, {"--colour", "red"}};
    for (const auto& args : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(runArtCli(args, out, err), 2);
        EXPECT_NE(err.str().find("usage: quillo-art"), std::string::npos);
    }
}

// The scratch folder serves twice: first for a path below it that does not exist, then as a root
// that has a valid palette but no atlas folder.
TEST(ArtFaults, MissingOrEmptyArtFolderIsAnError) {
    test::ScratchDir scratch;
    EXPECT_THROW(buildAllSheets(scratch.path() / "nowhere"), ArtError);
    test::writeText(scratch.path() / "palette.json", kPalette);
    EXPECT_THROW(buildAllSheets(scratch.path()), ArtError);
}

}  // namespace
}  // namespace quillo::art
