/*
 * Checks how rope actions are recorded, played back and saved. The fixture's load builds a scene
 * with two ropes and a GamePlayRecorder and runs one frame; tests that use the recorder call it
 * first. A rope's OnMoveForward or OnStopping adds an action to the recorder's list, Play takes
 * actions off that list as frames run, and Save writes the list to a file named after the scene in
 * the data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/store/data_folder.h"
#include "rope/action_file.h"
#include "rope/game_play_recorder.h"
#include "rope_world.h"

namespace quillo::testing {
namespace {

namespace fs = std::filesystem;

// A missing file and an empty one both give an empty string, so a test that cares about the
// difference asks the file system instead.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The documented form: f32 time, u32 length + object name, u32 length + action name.
std::string encoded(float time, const std::string& object, const std::string& action) {
    // Bytes go out lowest first whatever the machine's own order, so a length of 5 is 05 00 00 00.
    // A record for Rope1 and Stop takes 4 + 4 + 5 + 4 + 4 = 21 bytes.
    std::string out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // The float's bits are written unchanged, not converted to a whole number: 1.0 is 0x3F800000,
    // stored as 00 00 80 3F.
    u32(std::bit_cast<std::uint32_t>(time));
    u32(static_cast<std::uint32_t>(object.size()));
    out += object;
    u32(static_cast<std::uint32_t>(action.size()));
    out += action;
    return out;
}

class RecorderTest : public ::testing::Test {
protected:
    bool logged(const std::string& part) {
        for (auto& e : w.a.w.log.entries())
            if (e.text.find(part) != std::string::npos) return true;
        return false;
    }
    void load(const std::string& extraScenes = "") {
        w.load(std::string(kReferenceLink) + "," +
                   ropeObject("Rope1", R"(, "PositiveVelocity": [0, 1], "NegativeVelocity": [0, -1], "MaxYDisplacement": 100,
                       "MinYDisplacement": -100, "positions": [[0, 0], [0, -1]])") +
                   "," + ropeObject("Rope2", R"(, "PositiveVelocity": [1, 0], "MaxXDisplacement": 100, "positions": [[0, 0], [0, -1]])", "[5, 0]") +
                   R"(, {"name": "Recorder", "components": [{"type": "GamePlayRecorder"}]})",
               extraScenes);
        for (const char* r : {"Rope1", "Rope2"}) w.get<Rope>(r).UpdateSprites();
        folder.path = w.a.files.dir() / "data";
        fs::create_directories(folder.path);
        w.world().services().provide(&folder);
        w.a.run(1);
    }
    GamePlayRecorder& recorder() { return w.get<GamePlayRecorder>("Recorder"); }
    Rope& rope(const char* name) { return w.get<Rope>(name); }
    std::vector<std::string> recordedText() {
        std::vector<std::string> out;
        for (auto& a : recorder().recorded()) out.push_back(a->ObjectName + "->" + a->ActionName);
        return out;
    }

    RopeWorld w{"recorder"};
    DataFolder folder;
};

TEST_F(RecorderTest, RecordsAnnouncementsInOrderKeepingTheRopesOwnActions) {
    load();
    GamePlayActionPtr seen;
    // The handler keeps the action pointer so that the test can compare it with the recorded one
    // by address.
    rope("Rope1").Stopping.subscribe(w.obj("Rope2"), [&seen](const RopeAnnouncement& a) {
        a.args.Handled = true;
        seen = a.args.action;
    });
    rope("Rope1").OnMoveForward();
    rope("Rope2").OnMoveForward();  // same frame
    rope("Rope1").MoveBackward();   // bare: no trace
    rope("Rope1").OnStopping();     // handled, still recorded
    EXPECT_EQ(recordedText(), (std::vector<std::string>{"Rope1->MoveForward", "Rope2->MoveForward", "Rope1->Stop"}));
    EXPECT_EQ(recorder().recorded().back().get(), seen.get()) << "the very action, not a copy";
    EXPECT_EQ((GamePlayAction{"Stop", "Rope1", 12.5f}.ToString()), "Action[12.5:Rope1->Stop]");
}

TEST_F(RecorderTest, PlaysOneActionAFrameByTimeStampsAsBareOperations) {
    load();
    // No frame runs between these two calls, so they share a time stamp; the Rope2 action comes
    // half a second later.
    rope("Rope1").OnMoveForward();
    rope("Rope1").OnStopping();
    w.a.runFor(0.5);
    rope("Rope2").OnMoveForward();
    const float secondTime = recorder().recorded().back()->Time;
    // Undo what the announcements did, so the replay shows.
    for (const char* r : {"Rope1", "Rope2"}) {
        rope(r).Stop();
        rope(r).SetSpeed({0, 0});
        rope(r).Status = Rope::RopeStatus::Stationary;
    }
    recorder().Play();
    std::vector<size_t> left;
    std::vector<Vec2> speeds;
    // An action leaves the list as it plays, so the size goes from 3 to 2 to 1. MoveForward gives
    // Rope1 its PositiveVelocity of (0, 1), and Stop brings it back to (0, 0) a frame later.
    w.a.run(1);
    left.push_back(recorder().recorded().size());
    speeds.push_back(rope("Rope1").Speed());
    w.a.run(1);
    left.push_back(recorder().recorded().size());
    speeds.push_back(rope("Rope1").Speed());
    EXPECT_EQ(left, (std::vector<size_t>{2, 1})) << "two actions of the same moment play on two frames";
    EXPECT_EQ(speeds, (std::vector<Vec2>{{0, 1}, {0, 0}}));
    EXPECT_EQ(rope("Rope1").Status, Rope::RopeStatus::Stationary) << "replays raise nothing and keep the status";
    // The third waits for its time stamp, counted in playback seconds.
    w.a.run(3);
    EXPECT_EQ(recorder().recorded().size(), 1u);
    // Five frames of playback have passed already, so another secondTime seconds is enough to
    // reach the stamp.
    w.a.runFor(secondTime);
    EXPECT_TRUE(recorder().recorded().empty());
    EXPECT_FALSE(recorder().playing());
    EXPECT_EQ(rope("Rope2").Speed(), (Vec2{1, 0}));
}

TEST_F(RecorderTest, PlaybackOfAMissingObjectIsReportedAndSkipped) {
    load();
    rope("Rope2").OnMoveForward();
    // The action holds the name the rope had when it was recorded, and playback looks the object
    // up by that name, so renaming is enough to lose it.
    w.obj("Rope2").setName("Renamed");
    recorder().Play();
    w.a.run(2);
    EXPECT_FALSE(recorder().playing());
    EXPECT_TRUE(logged("GamePlayRecorder: no object named 'Rope2'"));
    // Nothing recorded: playback ends at once.
    recorder().Play();
    w.a.run(1);
    EXPECT_FALSE(recorder().playing());
}

TEST_F(RecorderTest, SaveWritesTheWholeFileInTheDocumentedForm) {
    load();
    const fs::path file = folder.path / "Main.dat";
    {
        // The temporary stream closes at the end of the statement, so the 500 bytes are in the
        // file before Save replaces them.
        std::ofstream(file, std::ios::binary) << std::string(500, 'x');
    }
    ASSERT_TRUE(recorder().Save());
    EXPECT_EQ(fs::file_size(file), 0u) << "an empty save leaves an empty file";
    fs::remove(file);
    ASSERT_TRUE(recorder().Save());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);

    // The two records come to 28 + 21 = 49 bytes, far fewer than the 500 already there, so an old
    // tail left behind would show in the comparison.
    std::ofstream(file, std::ios::binary) << std::string(500, 'x');
    rope("Rope1").OnMoveForward();
    rope("Rope2").OnStopping();
    ASSERT_TRUE(recorder().Save());
    auto& a = recorder().recorded();
    EXPECT_EQ(bytesOf(file), encoded(a[0]->Time, "Rope1", "MoveForward") + encoded(a[1]->Time, "Rope2", "Stop"));
}

TEST_F(RecorderTest, ASceneNameThatWouldLeaveTheDataFolderIsRefused) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // A name is refused when it holds either kind of slash, is one or two dots, or is empty; a
    // space inside it is accepted.
    const Case cases[] = {{"Level1", true},  {"Level 1", true}, {"../Level1", false}, {"a/b", false},
                          {"a\\b", false},   {"..", false},     {".", false},         {"", false}};
    for (const Case& c : cases) EXPECT_EQ(actionFilePath("/data", c.name).has_value(), c.accepted) << c.name;
    EXPECT_EQ(*actionFilePath("/data", "Level1"), fs::path("/data/Level1.dat"));

    // Through the real thing: a build list cannot even name a scene outside the scenes folder.
    w.a.files.write("Escape.json", R"({"objects": [{"name": "Recorder", "components": [{"type": "GamePlayRecorder"}]}]})");
    w.a.files.buildList(R"(["Main", "../Escape"])");
    std::vector<ContentFault> faults;
    EXPECT_FALSE(Content::open(w.a.files.dir(), w.a.files.dir(), faults));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].message.find("'../Escape' is not a plain scene name"), std::string::npos) << faults[0].text();
    EXPECT_FALSE(fs::exists(folder.path.parent_path() / "Escape.dat"));
}

TEST_F(RecorderTest, AnUnwritableFileIsReportedNotThrown) {
    load();
    // A folder cannot be opened as a file for writing, so Save has to return false and log the
    // failure.
    fs::create_directories(folder.path / "Main.dat");  // a folder where the file should be
    EXPECT_FALSE(recorder().Save());
    EXPECT_TRUE(logged("GamePlayRecorder: cannot save"));
}

}  // namespace
}  // namespace quillo::testing
