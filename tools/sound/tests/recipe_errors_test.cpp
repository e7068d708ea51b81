// Broken recipes: each fault names the file and the field, and the tool writes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

#include "sound/fields.h"
#include "sound/recipe_reader.h"
#include "sound/tool.h"
#include "temp_folder.h"

namespace quillo::sound {
namespace {

// The faults below are made by editing this text, so changing its spacing or wording can stop an
// edit from matching. Its one bar at 120 bpm lasts 2 s, inside the declared 1 to 10.
const char* const kGood = R"({
  "kind": "music", "length": {"min": 1, "max": 10}, "tempo": 120, "key": "C major",
  "instruments": {"lead": {"type": "fm"}, "kit": {"type": "drums"}},
  "parts": {"mel": {"instrument": "lead", "mode": "melody", "step": 0.5},
            "drums": {"instrument": "kit", "mode": "drums", "step": 0.5}},
  "sections": {"A": {"bars": 1, "patterns": {"mel": "1 3 5 8", "drums": "k h s h"}}},
  "form": ["A"]
})";

// Changes the first match only. If the text is not found, the test fails at once and the recipe
// comes back unedited, so an outdated edit shows up as such rather than as a puzzling "accepted".
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One broken recipe with the place and the words its message must carry; what serves only to label
// a failure.
struct Fault {
    const char* what;
    std::string text;
    const char* field;    // shown after the file name
    const char* message;
};

// Each edit aims at a single fault. The misspelt field, for instance, keeps "tempo": 120 and adds
// "tmepo": 120 beside it, since a plain renaming would also leave tempo missing. Faults of the
// document as a whole have an empty field.
std::vector<Fault> faults() {
    return {
        {"bad JSON", replaced(kGood, "\"tempo\": 120,", "\"tempo\": 120"), "", "bad JSON"},
        {"missing field", replaced(kGood, "\"tempo\": 120,", ""), "tempo", "missing field"},
        {"unknown instrument", replaced(kGood, "\"instrument\": \"lead\"", "\"instrument\": \"kazoo\""),
         "parts.mel.instrument", "unknown instrument \"kazoo\""},
        {"unknown instrument type", replaced(kGood, "{\"type\": \"fm\"}", "{\"type\": \"theremin\"}"),
         "instruments.lead.type", "unknown instrument type \"theremin\""},
        {"misspelt field", replaced(kGood, "\"tempo\"", "\"tempo\": 120, \"tmepo\""), "tmepo", "unknown field"},
        {"wrong type", replaced(kGood, "\"tempo\": 120", "\"tempo\": \"fast\""), "tempo", "expected a number"},
        {"out of range", replaced(kGood, "\"tempo\": 120", "\"tempo\": 0"), "tempo", "between 30 and 300"},
        {"bad key", replaced(kGood, "C major", "C majestic"), "key", "not a key"},
        {"unknown section in form", replaced(kGood, "[\"A\"]", "[\"A\", \"Z\"]"), "form[1]", "no section \"Z\""},
        {"bad pattern", replaced(kGood, "1 3 5 8", "1 3 q 8"), "sections.A.patterns.mel", "step 3 \"q\""},
        {"missing kit piece", replaced(kGood, "k h s h", "k h z h"), "sections.A.patterns.drums", "no piece 'z'"},
        {"pattern for no part", replaced(kGood, "\"drums\": \"k h s h\"", "\"bass\": \"1\""),
         "sections.A.patterns.bass", "no part of that name"},
        {"drum kit as melody", replaced(kGood, "\"instrument\": \"kit\", \"mode\": \"drums\"",
                                        "\"instrument\": \"kit\", \"mode\": \"melody\""),
         "parts.drums.mode", "drum kit"},
        {"chord part without chords",
         replaced(kGood, "\"mode\": \"melody\", \"step\": 0.5", "\"mode\": \"chord\", \"step\": 0.5"),
         "sections.A.chords", "missing field"},
        {"bad envelope", replaced(kGood, "{\"type\": \"fm\"}", "{\"type\": \"fm\", \"envelope\": {\"sustain\": 2}}"),
         "instruments.lead.envelope.sustain", "between 0 and 1"},
        {"not an object", "[1, 2]", "", "expected an object"},
    };
}

TEST(BrokenRecipes, NameTheFileAndTheField) {
    for (const Fault& fault : faults()) {
        try {
            parseRecipe(fault.text, "broken", "content/sound/broken.json");
            // Records the failure without leaving the loop, so the remaining faults are still
            // tried.
            ADD_FAILURE() << fault.what << ": accepted";
        } catch (const RecipeError& e) {
            const std::string message = e.what();
            // With no field the prefix is just the file name and a colon; otherwise the field path
            // follows, as in "content/sound/broken.json: form[1]: ".
            const std::string prefix = std::string("content/sound/broken.json: ") +
                                       (std::string(fault.field).empty() ? "" : std::string(fault.field) + ": ");
            // Searching backwards from position 0 can match only at the start, which makes this a
            // starts-with test.
            EXPECT_EQ(message.rfind(prefix, 0), 0u) << fault.what << ": " << message;
            EXPECT_NE(message.find(fault.message), std::string::npos) << fault.what << ": " << message;
        }
    }
}

// Guards the table above: if the base recipe were itself faulty, the edits would prove little.
TEST(BrokenRecipes, TheGoodOneIsAccepted) { EXPECT_NO_THROW(parseRecipe(kGood, "good", "good.json")); }

// Indices in the path count from 0, so layers[1].freq[1] is the second layer's second point, H9.
// The whole message is compared here, not just a part.
TEST(BrokenRecipes, EffectFaultsNameTheLayer) {
    const std::string effect = R"({"kind": "effect", "length": {"min": 0, "max": 1},
        "layers": [{"type": "tone", "freq": 440, "duration": 0.1},
                   {"type": "tone", "freq": ["C4", "H9"], "duration": 0.1}]})";
    try {
        parseRecipe(effect, "fx", "fx.json");
        ADD_FAILURE() << "accepted";
    } catch (const RecipeError& e) {
        EXPECT_STREQ(e.what(), "fx.json: layers[1].freq[1]: \"H9\" is not a note name");
    }
}

TEST(BrokenRecipes, ALengthOutsideTheBoundsIsAFault) {
    testing::TempFolder folder;
    // One bar at 120 bpm is 2 s; the recipe promises 5 to 10.
    const std::string recipe = folder.write("short.json", replaced(kGood, "\"min\": 1", "\"min\": 5"));
    // The recipe reads without fault; its length can be judged only once the clip is rendered, and
    // even then no file may appear. The tool reports this through its return value and the err
    // stream, not by throwing.
    std::ostringstream out, err;
    EXPECT_EQ(runSoundTool({"--out", (folder.path() / "out").string(), recipe}, out, err), kRecipeFault);
    EXPECT_NE(err.str().find("short.json: length: renders to 2 s"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out" / "short.wav"));
}

// The real executable: exit status, message on stderr, and an output folder left as it was.
TEST(BrokenRecipes, TheToolExitsNonZeroAndWritesNothing) {
    testing::TempFolder folder;
    const std::string good = folder.write("good.json", kGood);
    // The broken recipe comes second on the command line, so a tool that wrote clips as it went
    // would already have replaced good.wav.
    const std::string broken = folder.write("broken.json", replaced(kGood, "\"lead\", \"mode\"", "\"leed\", \"mode\""));
    const auto out = folder.path() / "out";
    std::filesystem::create_directories(out);
    folder.write("out/good.wav", "old clip");
    // The quotes keep paths with spaces whole, and the shell sends stderr to a file outside the
    // output folder, so that it does not upset the count of files there.
    const std::string command = std::string("\"") + QUILLO_SOUND_TOOL + "\" --out \"" + out.string() + "\" \"" +
                                good + "\" \"" + broken + "\" 2>\"" + (folder.path() / "err.txt").string() + "\"";
    const int status = std::system(command.c_str());
    // -1 means that no child process could be started. Otherwise the value is a wait status, and
    // its exit code has meaning only if the process ended normally.
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kRecipeFault);
    const std::string err = testing::readFile(folder.path() / "err.txt");
    EXPECT_NE(err.find(broken + ": parts.mel.instrument: unknown instrument \"leed\""), std::string::npos) << err;
    EXPECT_NE(err.find("nothing written"), std::string::npos) << err;
    // The valid recipe would have produced this very file, so the old content shows that one fault
    // holds back the whole batch.
    EXPECT_EQ(testing::readFile(out / "good.wav"), "old clip");
    EXPECT_FALSE(std::filesystem::exists(out / "broken.wav"));
    // The single entry is good.wav; a leftover temporary or partial file would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), std::filesystem::directory_iterator()), 1);
}

TEST(ToolArguments, AreCheckedBeforeAnything) {
    // In order: nothing at all, an option without its folder, a folder without recipes, two
    // options that exclude each other, and an unknown option. The result must be kBadArguments,
    // not a recipe fault, even where a.json is named.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--out"},
        {"--out", "dir"},
        {"--check", "--out", "dir", "a.json"},
        {"--loud", "a.json"},
    };
    for (const auto& args : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(runSoundTool(args, out, err), kBadArguments) << ::testing::PrintToString(args);
        EXPECT_NE(err.str().find("usage"), std::string::npos);
    }
}

TEST(ToolArguments, AMissingRecipeFileIsAFault) {
    std::ostringstream out, err;
    // An unreadable file is reported like a faulty recipe: same result code, and the path at the
    // head of the message, but with no field.
    EXPECT_EQ(runSoundTool({"--check", "/nonexistent/level9.json"}, out, err), kRecipeFault);
    EXPECT_NE(err.str().find("/nonexistent/level9.json: cannot open the file"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace quillo::sound
