// The rope through the real game run and the authoring command, on the fixture content in
// tests/fixtures/rope.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../app/sim_harness.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(QUILLO_TEST_FIXTURES) + "/rope";

// Holds an empty output directory per test and helpers that run the simulator and the bake command
// inside the test process, so results come back as JSON or as an exit code with its error text.
class RopeScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps apart test processes that run at the same time; the removal below
        // clears what an earlier run with the same id may have left.
        dir = fs::temp_directory_path() / ("quillo-rope-scenario-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The script is the only thing that differs between two runs of equal length, so a different
    // outcome comes from the input.
    Json simulate(const std::string& script, double seconds) {
        harness.useContent(kFixture);
        return harness.run({"--scene", "RopeLift", "--seconds", std::to_string(seconds), "--script", kFixture + "/" + script});
    }
    static const Json& object(const Json& d, const std::string& path) { return dump::object(d, path); }
    // Inside the goal's box, as a goal zone would tell.
    static bool inGoal(const Json& dump) {
        const Json& toy = object(dump, "Toy");
        const Json& goal = object(dump, "Goal");
        float x = toy["position"][0], y = toy["position"][1];
        float gx = goal["position"][0], gy = goal["position"][1];
        const Json& size = goal["components"]["BoxCollider2D"]["size"];
        // Takes the toy's centre, not its outline, and counts the edge as inside: a goal 2 wide at
        // x = 3 accepts 2 to 4.
        return std::fabs(x - gx) <= size[0].get<float>() / 2 && std::fabs(y - gy) <= size[1].get<float>() / 2;
    }
    int bake(std::vector<std::string> args, std::string* errors = nullptr) {
        std::ostringstream out, err;
        int code = runBakeCommand(args, out, err);
        // Replaces the text of the call before, so a search in it sees this call's faults alone.
        // Without a pointer the text is dropped.
        if (errors) *errors = err.str();
        return code;
    }

    fs::path dir;
    SimHarness harness{"rope-scenario-sim"};
};

TEST_F(RopeScenarioTest, PanningALinkUpRunsTheRopeAndLiftsTheToyIntoTheGoal) {
    // Without this run, a toy that starts in the goal or falls into it would pass the check below.
    Json still = simulate("build-links.json", 4);
    EXPECT_FALSE(inGoal(still)) << "an untouched rope carries nothing";
    EXPECT_LT(object(still, "Toy")["position"][1].get<float>(), 0.0f);

    Json lifted = simulate("lift.json", 4);
    EXPECT_TRUE(inGoal(lifted)) << object(lifted, "Toy")["position"].dump();
    const Json& rope = object(lifted, "Rope")["components"]["Rope"];
    EXPECT_EQ(rope["Status"], "MovingForward");
    // The limit uses the bare stop, which takes the speed away and leaves the status, so
    // MovingForward and a zero speed belong together here.
    EXPECT_EQ(rope["Speed"], Json::array({0.0, 0.0})) << "stopped at its top limit";
    EXPECT_EQ(rope["Segments"].size(), 8u);
}

TEST_F(RopeScenarioTest, BakeWritesBuiltScenesThatCheckCleanAndStayUpToDate) {
    const std::string out = (dir / "scenes").string();
    std::string errors;
    ASSERT_EQ(bake({"--content", kFixture, "--out", out}, &errors), kExitOk) << errors;
    ASSERT_TRUE(fs::exists(dir / "scenes" / "RopeLift.json"));
    EXPECT_FALSE(fs::exists(dir / "scenes" / "NoRopes.json")) << "nothing to bake there: the source serves";
    std::ifstream in(dir / "scenes" / "RopeLift.json");
    std::stringstream first;
    // Keeps the whole text, because the second bake writes to the same path and its result is
    // compared character for character.
    first << in.rdbuf();
    Json built = Json::parse(first.str());
    // Starts false, so a built scene without an object named Rope fails too.
    bool hasLinks = false;
    for (auto& o : built["objects"])
        if (o["name"] == "Rope") hasLinks = o["children"].size() == 8;
    EXPECT_TRUE(hasLinks);

    ASSERT_EQ(bake({"--content", kFixture, "--out", out}), kExitOk);
    std::ifstream again(dir / "scenes" / "RopeLift.json");
    std::stringstream second;
    second << again.rdbuf();
    EXPECT_EQ(first.str(), second.str()) << "the output is deterministic";

    EXPECT_EQ(bake({"--check", "--content", kFixture, "--out", out}, &errors), kExitOk) << errors;

    // A built scene edited by hand, or one left behind, no longer matches its source.
    std::ofstream(dir / "scenes" / "RopeLift.json") << R"({"objects": []})";
    // NoRopes has nothing to bake, so a file under that name is a leftover. Both faults are
    // expected from one call: the check goes on after the first.
    std::ofstream(dir / "scenes" / "NoRopes.json") << R"({"objects": []})";
    EXPECT_EQ(bake({"--check", "--content", kFixture, "--out", out}, &errors), kExitContentFault);
    EXPECT_NE(errors.find("RopeLift.json: the built scene is out of date"), std::string::npos) << errors;
    EXPECT_NE(errors.find("NoRopes.json: a built scene lies here"), std::string::npos) << errors;
}

TEST_F(RopeScenarioTest, BakeCheckNamesTheSceneObjectAndFieldOfEachFault) {
    fs::path content = dir / "content";
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "templates");
    fs::copy(kFixture + "/templates/RopeLink.json", content / "templates" / "RopeLink.json");
    // Four listed scenes: one good, one with an unknown template, one with a misspelt field and
    // one with no file at all. Each stream is a temporary that closes at the end of its statement,
    // so the bake finds complete files.
    std::ofstream(content / "build.json") << R"({"scenes": ["Good", "Ghostly", "Broken", "Absent"]})";
    std::ofstream(content / "project.json") << R"({"layers": ["Default"], "bakeOperations": {"Rope": "UpdateSprites"}})";
    // Scenes made here differ in ChainParts alone. Both gestures are present, so the rule about
    // interactable ropes adds no fault of its own.
    auto rope = [](const std::string& parts) {
        return R"({"objects": [{"name": "Ref", "position": [9, 9], "components": [{"type": "SpriteRenderer", "atlas": "game", "sprite": "chain_link"}]},
            {"name": "Rope", "components": [{"type": "PressGesture"}, {"type": "ReleaseGesture"},
              {"type": "Rope", "RopeSprite": "Ref", "ChainParts": )" +
               parts + R"(, "positions": [[0, 0], [0, -2]]}]}]})";
    };
    std::ofstream(content / "scenes" / "Good.json") << rope(R"(["RopeLink"])");
    std::ofstream(content / "scenes" / "Ghostly.json") << rope(R"(["Ghost"])");
    std::ofstream(content / "scenes" / "Broken.json") << R"({"objects": [{"name": "Rope", "components": [{"type": "Rope", "speeed": 1}]}]})";
    const std::string out = (dir / "out").string();
    std::string errors;
    // One faulty scene is enough for the fault code, yet the others are still processed: two
    // separate files are named below and Good is written.
    EXPECT_EQ(bake({"--content", content.string(), "--out", out}, &errors), kExitContentFault);
    EXPECT_NE(errors.find("Broken.json: object 'Rope': field 'Rope.speeed'"), std::string::npos) << errors;
    // A missing link template is caught as the scene is read, naming the field.
    EXPECT_NE(errors.find("Ghostly.json: object 'Rope': field 'Rope.ChainParts': item 0: no template asset named 'Ghost'"),
              std::string::npos)
        << errors;
    EXPECT_TRUE(fs::exists(dir / "out" / "Good.json")) << "good scenes are still built";

    EXPECT_EQ(bake({"--check", "--content", content.string(), "--out", out}, &errors), kExitContentFault);
    EXPECT_NE(errors.find("Ghostly.json: object 'Rope': field 'Rope.ChainParts': item 0: no template asset named 'Ghost'"),
              std::string::npos)
        << errors;
    // The check must not blame Good for the faults of its neighbours.
    EXPECT_EQ(errors.find("Good.json: object"), std::string::npos) << errors;

    // Unknown kinds and operations in the list are faults of the project file.
    std::ofstream(content / "project.json") << R"({"bakeOperations": {"Rope": "Bake", "Nothing": "Build"}})";
    EXPECT_EQ(bake({"--check", "--content", content.string(), "--out", out}, &errors), kExitContentFault);
    EXPECT_NE(errors.find("field 'bakeOperations.Rope': Rope has no operation 'Bake'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("field 'bakeOperations.Nothing': no kind named 'Nothing'"), std::string::npos) << errors;
    // A wrong option has its own exit code, apart from the one for faulty content.
    EXPECT_EQ(bake({"--frobnicate"}, &errors), kExitBadArguments);
}

}  // namespace
}  // namespace quillo
