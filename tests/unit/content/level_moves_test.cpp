// Levels played by pointer scripts of taps and drags (tests/fixtures/level_moves), as a player
// plays them: the right moves in the right order finish the level; a wrong move or the wrong
// order fails into a replay, or into a kill zone that keeps the toy (the restart is then the
// pause menu's); where one gesture is not enough, it leaves the level unfinished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/sim_harness.h"
#include "core/json.h"

namespace quillo {
namespace {

// How a scripted run is expected to end, told apart by three facts in the sim's dump: how often a
// scene was loaded, the level's State, and how many toys were collected. Replayed is the one
// outcome with a second load. ToyKept and Unfinished both stay Running on the first load, so they
// differ only in their toy counts: in ToyKept a toy has gone from the scene, in Unfinished some
// toys are collected and some are not.
enum class Outcome { Finished, Replayed, ToyKept, Unfinished };

// One row of the table. The script is the fixture's file name without folder or extension, and it
// also becomes the test's name, so it must be unique. The time is kept as text because it goes
// straight onto the sim's command line, and it stands last so that rows content with 16 seconds
// can leave it out.
struct MoveCase {
    std::string scene, script;
    Outcome outcome;
    const char* why;
    const char* seconds = "16";  // long enough for the last move and the toys' way down
};

// Timing puzzles are bracketed from both sides: Level7 has a run in time that finishes, one too
// early and one too late that both replay, so a change in the speed of a belt or bridge shows up
// in at least one row. When a level is retimed, check its rows together. Rows with a fifth value,
// such as "19" for level18-three-toys, need longer than the default before their end state is
// reached.
const std::vector<MoveCase> kCases = {
    {"Level7", "level7-run-in-time", Outcome::Finished, "the belt run while the bridge stands"},
    {"Level7", "level7-run-early", Outcome::Replayed, "the ball reaches the gap before the bridge"},
    {"Level7", "level7-run-late", Outcome::Replayed, "the bridge vanishes under the ball"},
    {"Level8", "level8-hold", Outcome::Finished, "held until the ball has rolled off"},
    {"Level8", "level8-let-go-early", Outcome::Replayed, "the plank flips back and throws the ball on the spikes"},
    {"Level9", "level9-belt-first", Outcome::Replayed, "the bridge is still up: the ball drops into the pit"},
    {"Level10", "level10-top-forward", Outcome::Replayed, "the top belt run forwards drops the box on the spikes"},
    {"Level10", "level10-middle-backward", Outcome::Replayed, "the middle belt run backwards: the wall spikes"},
    {"Level10", "level10-bottom-forward", Outcome::Replayed, "the bottom belt run forwards: the wall spikes"},
    {"Level11", "level11-belt-back", Outcome::Replayed, "the belt run backwards: the wall spikes"},
    {"Level11", "level11-belt-only", Outcome::Unfinished, "the ball rolls in, the box stays on the plank"},
    {"Level12", "level12-two-crates-then-stick", Outcome::Finished, "two crates fill the pit, the ball rolls across"},
    {"Level12", "level12-stick-first", Outcome::Replayed, "the ball drops into the empty pit"},
    {"Level12", "level12-one-crate-then-stick", Outcome::Replayed, "one crate leaves the ball on the pit's wall spikes"},
    {"Level13", "level13-on-the-lamp", Outcome::Finished, "sent while the lamp blinks, the ball crosses the bridge"},
    {"Level13", "level13-too-early", Outcome::Replayed, "before the lamp lights the bridge is not there"},
    {"Level13", "level13-too-late", Outcome::Replayed, "the bridge has gone again before the ball gets there"},
    {"Level14", "level14-stick-then-belt", Outcome::Finished, "the trapdoor drops the box onto the conveyor"},
    {"Level14", "level14-belt-left", Outcome::Replayed, "the conveyor run left drops the box on the spikes"},
    {"Level15", "level15-belt-then-stick", Outcome::Finished, "the lower belt runs before the ball lands"},
    {"Level15", "level15-stick-first", Outcome::ToyKept, "the ball rolls off the stopped belt into the shredder"},
    {"Level16", "level16-belt-then-hold", Outcome::Finished, "the plank held down until the ball has crossed it too"},
    {"Level16", "level16-let-go-after-box", Outcome::Replayed, "let go once the box is across: the ball rolls into the pit"},
    {"Level16", "level16-hold-too-late", Outcome::Replayed, "pressed after the box has fallen: it slides into the pit"},
    {"Level16", "level16-belt-only", Outcome::Replayed, "the plank never pressed: both toys slide into the pit"},
    {"Level16", "level16-belt-right", Outcome::Replayed, "the belt run right drops the toys on the spiked ledge"},
    {"Level17", "level17-tip-and-back", Outcome::Finished, "tipped onto the belt, then one drag back runs it to the basket"},
    {"Level17", "level17-back-too-late", Outcome::Replayed, "the belt carries the toys into the wall spikes"},
    {"Level18", "level18-three-toys", Outcome::Finished, "box, capsule there and back, the ball last", "19"},
    {"Level18", "level18-conveyor-left", Outcome::Replayed, "the conveyor run left drops the box on the spikes"},
    {"Level19", "level19-lift-then-lower", Outcome::Finished, "both lifted over their walls, then lowered", "18"},
    {"Level19", "level19-one-lifted", Outcome::Replayed, "the box lowered without lifting drops into its pit", "18"},
    {"Level20", "level20-belt-in-window", Outcome::Finished, "the box passes while the gate is down", "20"},
    {"Level20", "level20-belt-too-late", Outcome::Replayed, "the gate stands again under the box"},
    {"Level21", "level21-raise-carry-lower", Outcome::Finished, "raised, carried over the wall, lowered", "22"},
    {"Level21", "level21-lower-then-carry", Outcome::Replayed, "carried hanging low, the toys meet the wall spikes"},
    {"Level22", "level22-switch-then-send", Outcome::Finished, "the plank tipped right before the conveyor sends the toys"},
    {"Level22", "level22-send-first", Outcome::Replayed, "the conveyor first: the ball rolls down the plank into the pit"},
    {"Level23", "level23-box-then-ball", Outcome::Finished, "the hanging box holds the trapdoor open for the ball"},
    {"Level23", "level23-belt-first", Outcome::Replayed, "the belt first: the shut trapdoor carries the ball onto the spikes"},
    {"Level24", "level24-hint", Outcome::Finished, "lowered to the capsule's height, the ball knocks it off its ledge", "18"},
    {"Level24", "level24-too-low", Outcome::Replayed, "lowered too far, the ball is carried into the pillar's spikes"},
    {"Level24", "level24-not-lowered", Outcome::Unfinished, "carried high, the ball passes over the capsule", "18"},
    {"Level25", "level25-hint", Outcome::Finished, "sent left, the ball passes the gate while it is down", "18"},
    {"Level25", "level25-bridge", Outcome::Replayed, "the bridge vanishes under the slow ball"},
    {"Level25", "level25-low-early", Outcome::Replayed, "the lower belt run early: the ball meets the gate's spikes"},
    {"Level25", "level25-low-late", Outcome::Replayed, "the lower belt run late: the gate stands again"},
    {"Level26", "level26-hint", Outcome::Finished, "the switch tipped right for the ball, then left for the box", "18"},
    {"Level26", "level26-send-first", Outcome::Replayed, "sent before the switch: the tall ball rides into the low spikes"},
    {"Level26", "level26-one-way", Outcome::Replayed, "the switch left right: the heavy box drops through the trapdoor"},
    {"Level27", "level27-hint", Outcome::Finished, "carried through while the gate is down, then lowered into the basket", "22"},
    {"Level27", "level27-carry-now", Outcome::Replayed, "carried at once, the box meets the standing gate's spikes"},
    {"Level27", "level27-carry-late", Outcome::Replayed, "carried late, the ball meets the gate that stands again", "18"},
    {"Level27", "level27-lower-first", Outcome::Replayed, "lowered before the carry, the ball meets the floor's spikes"},
    {"Level28", "level28-hint", Outcome::Finished, "thrown while the gate is down, the ball flies over the wall into the basket"},
    {"Level28", "level28-throw-now", Outcome::Replayed, "thrown before the gate sinks, the ball meets its spikes"},
    {"Level28", "level28-throw-late", Outcome::Replayed, "thrown after the gate stands again, the ball meets its spikes", "18"},
    {"Level28", "level28-press-first", Outcome::Replayed, "the plank tipped before the ball comes: it rolls into the wall's spikes"},
    {"Level29", "level29-hint", Outcome::Finished, "the pit belt runs left before the ball drops into the pit"},
    {"Level29", "level29-ball-first", Outcome::Replayed, "the ball lands on the stopped pit belt and rolls into the spikes"},
    {"Level29", "level29-wait-for-bridge", Outcome::Replayed, "sent over the bridge that came, the ball meets the ledge's spikes"},
    {"Level30", "level30-hint", Outcome::Finished, "sent off the start, stopped halfway, sent on once the gate is down", "20"},
    {"Level30", "level30-send-straight", Outcome::Replayed, "left running, the box meets the standing gate's spikes"},
    {"Level30", "level30-wait-for-gate", Outcome::Replayed, "left at the start, the box meets the spikes the lamp brings"},
    {"Level31", "level31-hint", Outcome::Finished, "lifted, the box lets the ball over the shut trapdoor; carried and lowered after it", "20"},
    {"Level31", "level31-lower-first", Outcome::Replayed, "lowered, the box pushes the trapdoor open and falls onto the spikes"},
    {"Level34", "level34-hint", Outcome::Finished, "the box started before the gate sinks, the ball fed behind it", "20"},
    {"Level34", "level34-box-at-once", Outcome::Replayed, "the box sent at once meets the standing gate's spikes"},
    {"Level34", "level34-ball-first", Outcome::Replayed, "fed onto the stopped belt, the ball rolls into the spikes"},
    {"Level34", "level34-box-late", Outcome::Replayed, "the box sent in the window is still under the gate when it rises"},
    {"Level34", "level34-ball-late", Outcome::Replayed, "the ball fed late meets the gate rising again"},
    {"Level34", "level34-lower-right", Outcome::Replayed, "the lower belt run right carries the toys into the wall spikes"},
    {"Level36", "level36-hint", Outcome::Finished, "crane, plank, stick, conveyor in the bridge's time, the capsule lowered last", "18"},
    {"Level36", "level36-conveyor-early", Outcome::Replayed, "the conveyor run before the bridge comes drops the box on the spikes"},
    {"Level36", "level36-conveyor-late", Outcome::Replayed, "the bridge vanishes before the box is across", "19"},
    {"Level36", "level36-plank-left", Outcome::Unfinished, "the plank never tipped: the ball stays on it"},
};

// Finds a scene object by its full path with a linear scan; the first match wins. The result
// refers into the dump, so the dump must outlive it.
const Json& object(const Json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return o;
    // Static, so the returned reference stays valid after the call. An empty object lets value()
    // fall back to its default: a winning screen that is not in the dump reads as not active and
    // fails that check.
    static const Json missing = Json::object();
    return missing;
}

// Holds no state of its own; it only carries the row, and each case builds its own simulator in
// the test body.
class LevelMoves : public ::testing::TestWithParam<MoveCase> {};

// Runs the row's script in one simulator call, then judges the dump alone. The facts that several
// outcomes share are gathered first, and the switch compares them with what the row expects.
TEST_P(LevelMoves, PointerScriptEndsAsItShould) {
    const MoveCase& c = GetParam();
    // Adds the row's reason to every failure below, so a bare number mismatch still says which
    // move was being played.
    SCOPED_TRACE(c.why);
    // The harness is named after the script, which gives each row a name of its own.
    SimHarness sim(std::string("level-moves-") + c.script);
    // For the first row this gives level_moves/level7-run-in-time.json under the fixtures folder.
    std::string script = std::string(QUILLO_TEST_FIXTURES) + "/level_moves/" + c.script + ".json";
    // An assertion rather than an expectation: after a failed run there is no result worth
    // judging, so the case stops here and prints the sim's error output.
    ASSERT_EQ(sim.attempt({"--scene", c.scene, "--script", script, "--seconds", c.seconds}), kExitOk) << sim.err();
    Json d = sim.dump();

    int loads = 0;
    // The comparison adds 1 for each scene event. The opening load counts too, so 1 means no
    // replay and 2 means exactly one.
    for (auto& e : d["events"]) loads += e["kind"] == "scene";
    // A reference into d, which therefore has to stay alive and unchanged until the switch is
    // done.
    const Json& lm = object(d, "Level")["components"]["LevelManager"];
    ASSERT_TRUE(lm.is_object());
    // Counts the toys still present in the scene, whether active or not; only the ToyKept case
    // uses it.
    int toysLeft = 0;
    for (auto& o : d["objects"])
        if (o["layer"] == "Toy") ++toysLeft;
    switch (c.outcome) {
        case Outcome::Finished:
            // A single load proves that the first attempt won, not a replay after a failure.
            EXPECT_EQ(loads, 1);
            EXPECT_EQ(lm["State"], "Finished");
            EXPECT_EQ(lm["CollectedToys"], lm["ToysCount"]);
            EXPECT_EQ(lm["powerup"], 3) << "the right moves take every battery";
            EXPECT_TRUE(object(d, "UI/WinningScreen").value("active", false));
            break;
        case Outcome::Replayed:
            // Exactly two: a run in which the level failed again after its replay would count 3
            // and fail here.
            EXPECT_EQ(loads, 2) << "the start, then one replay";
            EXPECT_EQ(lm["State"], "Running");
            // The dump describes the level after its reload, so toys collected before the failure
            // no longer count.
            EXPECT_EQ(lm["CollectedToys"], 0);
            break;
        case Outcome::ToyKept:
            EXPECT_EQ(loads, 1) << "a kill zone does not replay";
            EXPECT_EQ(lm["State"], "Running");
            // Every toy should be either in the scene or collected. With two toys, one collected
            // and one destroyed gives 0 + 1 < 2 and passes; if the second were merely lying
            // somewhere, 1 + 1 would equal 2 and the check would fail.
            EXPECT_LT(toysLeft + lm["CollectedToys"].get<int>(), lm["ToysCount"].get<int>()) << "a toy is gone for good";
            EXPECT_TRUE(object(d, "UI/PauseMenu").is_object()) << "the restart is in the pause menu";
            break;
        // A run cut short could look the same as a level that is stuck, so the row's seconds must
        // leave the remaining toys time to arrive if they were going to.
        case Outcome::Unfinished:
            EXPECT_EQ(loads, 1);
            EXPECT_EQ(lm["State"], "Running");
            // Together with the next check this asks for a count strictly between none and all, so
            // it suits only levels with at least two toys. With two, exactly one must be in.
            EXPECT_GT(lm["CollectedToys"].get<int>(), 0) << "the gesture did its part";
            EXPECT_LT(lm["CollectedToys"].get<int>(), lm["ToysCount"].get<int>()) << "one gesture is not enough";
            break;
    }
}

// Makes one test per row, named like
// Content/LevelMoves.PointerScriptEndsAsItShould/level7_run_in_time, so a single script can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Content, LevelMoves, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MoveCase>& i) {
                             // A copy, because the row itself is const and its script must keep
                             // the hyphens that the fixture's file name has.
                             std::string name = i.param.script;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and refuses duplicates. Two scripts that differ only in a
                             // hyphen against an underscore would therefore collide.
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace quillo
