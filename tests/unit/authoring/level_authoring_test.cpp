// The level author's loop through the `quillo` commands: a level file edited by hand is what
// the next bake makes (nothing stale survives), `bake --check --content DIR` finds the faults
// planted in DIR's own levels, and a hint recorded by playing solves its level (gestures that
// call a mechanism without changing a state, a motor's press and a hopper's tap, included).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

#include "../app/sim_harness.h"
#include "app/commands.h"
#include "core/json.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = QUILLO_SOURCE_CONTENT;

// Gives each test a scratch copy of the content that it may damage freely, with helpers to edit a
// level, bake it in process and play it in the simulator.
class LevelAuthoring : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders; anything left under the same name is cleared first.
        dir = fs::temp_directory_path() /
              ("quillo-authoring-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "content" / "levels");
        // the game's content, with level files of the test's own
        for (auto& entry : fs::directory_iterator(kContent))
            if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), dir / "content" / entry.path().filename());
        // Levels are copied, not linked like the rest, because the tests rewrite them: writing
        // through a link would change the game's own file.
        for (auto& entry : fs::directory_iterator(kContent / "levels"))
            fs::copy_file(entry.path(), dir / "content" / "levels" / entry.path().filename());
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path level(const std::string& name) const { return dir / "content" / "levels" / (name + ".json"); }

    Json read(const fs::path& file) {
        std::ifstream in(file);
        return Json::parse(in);
    }
    void write(const fs::path& file, const Json& j) {
        std::ofstream out(file, std::ios::trunc);
        out << j.dump(1);
    }
    // Reads, changes and writes the whole file, so the change reaches the next command only
    // through the disk, as an author's edit would.
    void edit(const std::string& name, const std::function<void(Json&)>& change) {
        Json l = read(level(name));
        change(l);
        write(level(name), l);
    }
    // Finds a piece by its name, or by its kind when it has no name. The reference points into l,
    // so assigning through it changes the caller's level. A miss fails the test and hands back a
    // shared null value so the caller can go on.
    static Json& piece(Json& l, const std::string& name) {
        for (auto& p : l["pieces"])
            if (p.value("name", p["piece"].get<std::string>()) == name) return p;
        ADD_FAILURE() << "no piece " << name;
        static Json none;
        return none;
    }

    // Runs the bake command on the test's own content folder and returns its exit code. The text
    // in errText is replaced on each call, not added to.
    int bake(std::vector<std::string> args, std::string* errText = nullptr) {
        std::ostringstream out, err;
        args.insert(args.end(), {"--content", (dir / "content").string()});
        int code = runBakeCommand(args, out, err);
        if (errText) *errText = err.str();
        return code;
    }
    Json sim(std::vector<std::string> args) { return sim_.run(std::move(args)); }
    static const Json& object(const Json& dump, const std::string& path) { return dump::object(dump, path); }

    fs::path dir;
    // Named after the running test, so that each one has a harness of its own.
    SimHarness sim_{std::string("authoring-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(LevelAuthoring, AHandEditIsWhatTheNextBakeMakes) {
    const std::string file = level("Level2").string();
    const std::string out = (dir / "out").string();
    ASSERT_EQ(bake({"--level", file, "--out", out}), kExitOk);
    // where the baked scene puts Battery2 (floats, so compared to a thousandth)
    auto battery2 = [&]() -> std::string {
        // Collected so that a miss returns the names that are there, and the failed comparison
        // prints them.
        std::string names;
        const Json scene = read(dir / "out" / "Level2.json");
        for (auto& o : scene["objects"]) {
            names += " " + o.value("name", "?");
            if (o.value("name", "") == "Battery2" && o.contains("position")) {
                char at[64];
                // Three decimals hide the float rounding: 0.7 stored as a float is about
                // 0.69999999 and still prints as 0.700.
                std::snprintf(at, sizeof at, "%.3f %.3f", o["position"][0].get<double>(), o["position"][1].get<double>());
                return at;
            }
        }
        return "no Battery2 among" + names;
    };
    EXPECT_EQ(battery2(), "0.700 1.300");

    edit("Level2", [](Json& l) { piece(l, "Battery2")["at"] = {0.5, 1.3}; });
    std::string err;
    // Only the level file has changed, so the scene baked before it is stale and the check must
    // say so until the level is baked again.
    EXPECT_EQ(bake({"--check", "--level", file, "--out", out}, &err), kExitContentFault);
    EXPECT_NE(err.find("out of date"), std::string::npos) << err;

    ASSERT_EQ(bake({"--level", file, "--out", out}), kExitOk);
    EXPECT_EQ(battery2(), "0.500 1.300");
    EXPECT_EQ(bake({"--check", "--level", file, "--out", out}, &err), kExitOk) << err;
}

// Faults planted in the test's own content folder, each reported against its own file.
TEST_F(LevelAuthoring, CheckFindsTheFaultsOfItsOwnContent) {
    // Moves the battery far from the path the toys take when the hint is played, which the check
    // can only find by following the hint.
    edit("Level4", [](Json& l) { piece(l, "Battery2")["at"] = {2.3, 3.6}; });
    edit("Level1", [](Json& l) {
        // the rope hung from a group scaled by two
        Json rope = piece(l, "Rope");
        for (auto it = l["pieces"].begin(); it != l["pieces"].end(); ++it)
            if (it->value("piece", std::string()) == "Rope") {
                l["pieces"].erase(it);
                break;
            }
        // The rope was copied out before its entry was erased, and it goes back in as the group's
        // child. The loop above has to end at the erase, because the iterator is no longer valid
        // after it.
        rope["at"] = {0, 1.6};
        l["pieces"].push_back({{"piece", "Group"}, {"name", "Holder"}, {"scale", 2}, {"children", {rope}}});
        // The tutorial and the hint name the rope by its path. Both follow it into the group, so
        // that the scale is the fault planted here and not a path that leads nowhere.
        piece(l, "FirstMoveTutorial")["watch"] = "Holder/Rope";
        for (auto& step : l["hint"])
            if (step.contains("run")) step["run"] = "Holder/Rope";
    });
    edit("Level6", [](Json& l) { piece(l, "TiltRope")["startMass"] = 0; });
    // The piece is looked up as ConveyorBelt, but the fault is expected at the object named Belt.
    edit("Level2", [](Json& l) { piece(l, "ConveyorBelt")["start"] = 7; });
    edit("Level5", [](Json& l) { l["hint"][2]["args"] = Json::parse(R"(["right"])"); });
    std::string err;
    // One run over all the levels has to report all five faults, so the check may not stop at the
    // first.
    EXPECT_EQ(bake({"--check"}, &err), kExitContentFault);
    const std::string levels = (dir / "content" / "levels").string();
    struct Expected {
        const char* file;
        const char* object;
        const char* words;
    };
    const Expected expected[] = {
        {"Level4.json", "Battery2", "units from where the hint's toys go"},
        {"Level1.json", "Holder/Rope", "the rope is scaled (2, 2)"},
        {"Level6.json", "TiltRope", "must be above 0"},
        {"Level2.json", "Belt", "7 is not a value of"},
        {"Level5.json", "Hint", "arguments of 'OnDrag'"},
    };
    for (const Expected& e : expected) {
        std::string line;
        // A new stream for each expected fault, because searching reads it to the end. File,
        // object and words must stand on the same line; spread over several lines they would not
        // show that the fault was put in the right place.
        std::istringstream lines(err);
        bool found = false;
        while (std::getline(lines, line))
            found |= line.find(e.file) != std::string::npos && line.find(e.object) != std::string::npos &&
                     line.find(e.words) != std::string::npos;
        EXPECT_TRUE(found) << "no fault of " << e.file << " at " << e.object << " saying '" << e.words << "' in:\n" << err;
    }
    EXPECT_EQ(err.find("out of date"), std::string::npos) << "the game's own built scenes are none of its business";
}

TEST_F(LevelAuthoring, AHintRecordedByPlayingSolvesTheLevel) {
    const fs::path file = dir / "Level1.json";
    // The level is copied out of the content folder because recording writes the hint back into
    // the file it is given.
    fs::copy_file(level("Level1"), file);
    Json l = read(file);
    // With the old hint emptied, the steps found afterwards can only come from the recording.
    l["hint"] = Json::array();
    write(file, l);

    const fs::path swipe = fs::path(QUILLO_TEST_FIXTURES) / "levels_a" / "level1-swipe-down.json";
    ASSERT_EQ(sim_.attempt({"--level", file.string(), "--record-hint", "--script", swipe.string(), "--seconds", "8"}),
              kExitOk)
        << sim_.err();
    // Read from disk again, since the recorder changed the file and not the copy held here.
    Json hint = read(file)["hint"];
    bool ropeRuns = false;
    for (auto& step : hint) ropeRuns |= step.value("run", "") == "Rope" && step.value("do", "") == "OnMoveBackward";
    EXPECT_TRUE(ropeRuns) << hint.dump();
    // The first step must be one that places the hand, given as a pair of coordinates.
    EXPECT_EQ(hint[0]["hand"].size(), 2u) << "the hand shows where the player touched";

    // A separate run plays the level from the recorded hint alone, without the pointer script.
    Json dump = sim({"--level", file.string(), "--hint", "--seconds", "15"});
    const Json& lm = object(dump, "Level")["components"]["LevelManager"];
    // Solved means that every toy is collected, all three batteries are counted in powerup and the
    // hint's closing panel is showing.
    EXPECT_EQ(lm["CollectedToys"], lm["ToysCount"]);
    EXPECT_EQ(lm["powerup"], 3);
    EXPECT_TRUE(object(dump, "UI/HintFinished")["active"]);
}

// Pointer scripts of the player's moves on levels whose gestures call a mechanism outright.
struct CalledRecording {
    const char* level;
    const char* script;  // under level_moves/
    const char* run;
    const char* operation;
    int steps;  // how many such steps the moves give
};

TEST_F(LevelAuthoring, PressesAndTapsAreRecordedAndTheirHintFinishes) {
    const CalledRecording cases[] = {
        {"Level8", "level8-hold", "Motor", "Rotate", 2},                        // the press and its release
        {"Level12", "level12-two-crates-then-stick", "Lever", "GenerateRandomBoxes", 2},  // two taps on the hopper
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const fs::path file = dir / (std::string(c.level) + ".json");
        fs::copy_file(level(c.level), file, fs::copy_options::overwrite_existing);
        Json l = read(file);
        l["hint"] = Json::array();
        write(file, l);

        const fs::path moves = fs::path(QUILLO_TEST_FIXTURES) / "level_moves" / (std::string(c.script) + ".json");
        const std::vector<std::string> record = {"--level", file.string(), "--record-hint", "--script", moves.string(),
                                                 "--seconds", "8"};
        ASSERT_EQ(sim_.attempt(record), kExitOk) << sim_.err();
        Json hint = read(file)["hint"];
        int steps = 0;
        // Counts the steps that call the expected operation on the expected object. A held press
        // gives two, one for the press and one for the release, just as two taps do.
        for (auto& step : hint) steps += step.value("run", "") == c.run && step.value("do", "") == c.operation;
        EXPECT_EQ(steps, c.steps) << hint.dump();

        Json dump = sim({"--level", file.string(), "--hint", "--seconds", "16"});
        const Json& lm = object(dump, "Level")["components"]["LevelManager"];
        EXPECT_EQ(lm["CollectedToys"], lm["ToysCount"]) << hint.dump();
        EXPECT_EQ(lm["powerup"], 3) << hint.dump();
        EXPECT_TRUE(object(dump, "UI/HintFinished")["active"]);
    }
}

TEST_F(LevelAuthoring, AHeldPressShowsTheHandUntilItIsLetGo) {
    const fs::path file = dir / "Level8.json";
    fs::copy_file(level("Level8"), file);
    const fs::path hold = fs::path(QUILLO_TEST_FIXTURES) / "level_moves" / "level8-hold.json";
    ASSERT_EQ(sim_.attempt({"--level", file.string(), "--record-hint", "--script", hold.string(), "--seconds", "6"}),
              kExitOk)
        << sim_.err();
    Json hint = read(file)["hint"];
    // the hand comes once, before the press, and goes only after the release
    std::vector<double> shown, hidden, runs;
    // Sorts the steps by form: one with "run" calls a mechanism, a text "hand" takes the hand away
    // and an array puts it at a point. "run" is tested first because such a step need not have a
    // "hand" at all.
    for (auto& step : hint) {
        if (step.contains("run")) runs.push_back(step["at"].get<double>());
        else if (step["hand"].is_string()) hidden.push_back(step["at"].get<double>());
        else shown.push_back(step["at"].get<double>());
    }
    // The counts are asserted before the lists are indexed below, so a short recording ends the
    // test here.
    ASSERT_EQ(runs.size(), 2u) << hint.dump();
    ASSERT_EQ(shown.size(), 1u) << hint.dump();
    ASSERT_EQ(hidden.size(), 1u) << hint.dump();
    EXPECT_LT(shown[0], runs[0]);
    EXPECT_GT(hidden[0], runs[1]);
    // The limit is half a second below the length of the hold, which leaves room for the frames on
    // which press and release are noticed.
    EXPECT_GT(runs[1] - runs[0], 2.5) << "the press is held three seconds";
    // Asking a step without a hand for one adds a null to this local copy; it is passed over like
    // the text ones.
    for (auto& step : hint)
        if (step["hand"].is_array())
            for (auto& v : step["hand"]) {
                double hundredths = v.get<double>() * 100;
                // A decimal such as 1.15 times 100 is not exactly 115 in binary, so the comparison
                // allows a tiny difference.
                EXPECT_NEAR(hundredths, std::round(hundredths), 1e-9) << "written to the hundredth: " << step.dump();
            }
}

}  // namespace
}  // namespace quillo
