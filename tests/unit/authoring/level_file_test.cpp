// Level files expanded through the game's own piece templates: the six levels are exactly the
// scenes they were before they became level files (but for the objects changed on purpose since),
// and an author's slips are named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

#include "app/scene_bake.h"
#include "app/session.h"
#include "core/level_file.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// The live game content, and the scene files the levels are compared with. The conversion test
// bakes a level once from each side and compares the two texts; the expansion and layout tests
// below use kContent alone.
const fs::path kContent = QUILLO_SOURCE_CONTENT;
const fs::path kBefore = fs::path(QUILLO_TEST_FIXTURES) / "level_files" / "before";

// Opens the real content on each call, so expansion runs on the very piece templates the game uses
// and a change to a template shows up in these tests. The check on `faults` keeps the failure
// message from indexing an empty vector.
Content gameContent() {
    std::vector<ContentFault> faults;
    auto content = Content::open(kContent, QUILLO_BUILD_ASSETS, faults);
    EXPECT_TRUE(content) << (faults.empty() ? "" : faults[0].text());
    return *content;
}

// Opens a whole session on `contentDir` and returns the scene as the baker writes it. An empty
// string means the session did not open or no text came out, so callers must test for it before
// comparing.
std::string bakedText(const fs::path& contentDir, const std::string& scene) {
    SessionOptions options;
    options.contentDir = contentDir;
    options.assetsDir = QUILLO_BUILD_ASSETS;
    // The process id keeps test processes that run side by side out of each other's data folder.
    options.dataDir = (fs::temp_directory_path() / ("quillo-level-file-" + std::to_string(::getpid()))).string();
    options.echoLog = false;
    std::vector<ContentFault> faults;
    auto session = Session::open(options, faults);
    EXPECT_TRUE(session);
    if (!session) return "";
    // Cleared before the operations are read and the scene is baked, so neither step works from a
    // built scenes folder.
    session->content->setBuiltScenesDir({});
    auto ops = readBakeOperations(*session->content, session->registry, faults);
    auto text = bakeSceneText(*session, scene, ops, faults);
    // Faults fail the test even when a text was produced; a bake that complains is no fair side of
    // a comparison.
    for (auto& f : faults) ADD_FAILURE() << f.text();
    if (!text) return "";
    // a scene without ropes needs no baking; written all the same, to compare
    return text->empty() ? jsonText(sceneDocument(*session->world, scene, faults), 2) + "\n" : *text;
}

// A content folder that is the game's, but with `scene` as the scene file it was before.
fs::path contentWithOldScene(const std::string& scene) {
    // Process id and scene name together make the folder unique among parallel tests. Anything
    // left under that name is cleared first, since create_symlink throws when its target already
    // exists.
    fs::path dir = fs::temp_directory_path() / ("quillo-before-" + std::to_string(::getpid()) + "-" + scene);
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    // Everything is linked except two folders: `scenes` becomes a real folder because it gains a
    // file of its own, and `levels` stays out so that the scene can only come from the old scene
    // file.
    for (auto& entry : fs::directory_iterator(kContent)) {
        const std::string name = entry.path().filename().string();
        if (name == "scenes" || name == "levels") continue;
        fs::create_symlink(entry.path(), dir / name);
    }
    // Scenes are linked one by one, not as a folder, so the old scene lands in the scratch folder
    // and not in the real content. copy_file refuses to overwrite, so `scene` must have no scene
    // file in the game's content; the test asserts that before calling.
    for (auto& entry : fs::directory_iterator(kContent / "scenes")) fs::create_symlink(entry.path(), dir / "scenes" / entry.path().filename());
    fs::copy_file(kBefore / (scene + ".json"), dir / "scenes" / (scene + ".json"));
    return dir;
}

// Top-level objects a level has changed on purpose since it became a level file; everything
// else must still be what it was. Level3's belt is shorter, so that fewer careless swipes reach
// it, and its capsule and first battery sit further right.
const std::map<std::string, std::set<std::string>> kChangedSince = {
    {"Level3", {"Seer", "BeltBed", "Toy", "Battery1"}},
};

// Drops the purposely changed top-level objects so that the rest can still be compared. It is
// applied to both bakes: the objects may differ, but each side must hold them. A scene with no
// entry comes back untouched, and so does an empty text, which Json::parse would throw on.
std::string withoutChanged(const std::string& text, const std::string& scene) {
    auto changed = kChangedSince.find(scene);
    if (changed == kChangedSince.end() || text.empty()) return text;
    Json document = Json::parse(text);
    Json& objects = document["objects"];
    size_t count = objects.size();
    // The step is in the body because erase already returns the next element; advancing again
    // would skip one.
    for (auto it = objects.begin(); it != objects.end();)
        it = changed->second.count(it->value("name", "")) ? objects.erase(it) : it + 1;
    // For Level3 four objects must go from each text. A renamed object removes fewer and a
    // duplicate name removes more, and both fail here instead of silently weakening the
    // comparison.
    EXPECT_EQ(count - objects.size(), changed->second.size()) << scene << ": a changed object is missing";
    // Written with the indent and final newline bakedText uses for scenes it writes itself; both
    // sides pass through here, so layout adds no difference.
    return jsonText(document, 2) + "\n";
}

// The parameter is the level's number: 3 stands for "Level3", which names the level file, the old
// scene file and the entry in kChangedSince.
class LevelFileConversion : public ::testing::TestWithParam<int> {};

// Same objects, components and values in the same order: the level plays and looks as before.
TEST_P(LevelFileConversion, BakesToTheSceneItWas) {
    const std::string scene = "Level" + std::to_string(GetParam());
    ASSERT_TRUE(fs::exists(kContent / "levels" / (scene + ".json")));
    ASSERT_FALSE(fs::exists(kContent / "scenes" / (scene + ".json"))) << "a level is its level file alone";
    fs::path before = contentWithOldScene(scene);
    // Both sides go through the same bake, so whatever baking adds is on both and only a
    // difference in the source shows.
    std::string was = withoutChanged(bakedText(before, scene), scene);
    std::string now = withoutChanged(bakedText(kContent, scene), scene);
    // Removed before the assertion below, which would leave the test and the folder behind.
    fs::remove_all(before);
    // Without this, two failed bakes would count as equal. An empty `now` needs no check of its
    // own: it differs from `was` and ends at the last failure below.
    ASSERT_FALSE(was.empty());
    if (was == now) return;
    std::istringstream a(was), b(now);
    std::string la, lb;
    // Walks both texts only to report the first differing line, as a whole scene would swamp the
    // log. The loop stops when either text runs out, so getting past it means the shorter one is
    // the beginning of the longer.
    for (int line = 1; std::getline(a, la) && std::getline(b, lb); ++line)
        if (la != lb) {
            ADD_FAILURE() << scene << " differs first at line " << line << ":\n  was: " << la << "\n  now: " << lb;
            return;
        }
    ADD_FAILURE() << scene << ": one bake is longer";
}

// Range leaves out its end, so this runs levels 1 to 6.
INSTANTIATE_TEST_SUITE_P(SixLevels, LevelFileConversion, ::testing::Range(1, 7));

// "Test.json" is the file name the faults carry, and the slips test matches on it.
Json expand(const Json& level, std::vector<ContentFault>& faults) {
    return expandLevelFile(gameContent(), level, "Test.json", faults);
}

// A small valid level, parsed afresh on each call so that a test may damage its copy. The slips
// address entries by position (pieces[1] the belt, pieces[2] the box, hint[0] the hand, hint[1]
// the run), so reordering them breaks those cases.
Json smallLevel() {
    return Json::parse(R"({
      "intent": "Run the belt right.", "number": 7, "theme": "bg_meadow", "time": 30, "timer": 60,
      "pieces": [
        {"piece": "HintHand"},
        {"piece": "ConveyorBelt", "from": -1.0, "to": 1.0, "y": 0.5},
        {"piece": "Box", "at": [-0.8, 1.0]},
        {"piece": "Battery", "name": "Battery1", "at": [0, 1.2]},
        {"piece": "Goal", "at": [1.5, -3.05]},
        {"piece": "Walls"}],
      "hint": [
        {"at": 0.3, "hand": [0, 0.7], "gesture": "SwipeRight"},
        {"at": 1.2, "run": "Belt", "do": "MoveForward"},
        {"at": 2.5, "hand": "hide"}]
    })");
}

// Looks at top-level objects only, not at children, and returns the first match or null. The
// pointer leads into `objects` and lives no longer than it does.
const Json* findObject(const Json& objects, const std::string& name) {
    for (auto& o : objects)
        if (o.value("name", std::string()) == name) return &o;
    return nullptr;
}

TEST(LevelFile, ExpandsPiecesFrameAndHint) {
    std::vector<ContentFault> faults;
    Json scene = expand(smallLevel(), faults);
    ASSERT_TRUE(faults.empty()) << faults[0].text();
    const Json& objects = scene["objects"];
    const Json* level = findObject(objects, "Level");
    ASSERT_TRUE(level);
    EXPECT_EQ((*level)["components"][0]["ToysCount"], 1) << "counted from the toy pieces";
    EXPECT_EQ((*level)["components"][1]["LevelName"], "Quillo_7");
    const Json* hint = findObject(objects, "Hint");
    ASSERT_TRUE(hint);
    const Json& h = (*hint)["components"][0];
    // Three hint steps give four entries: the first has both a hand position and a gesture, and
    // each takes an entry at 300. That is why the `run` step is Functions[2] below.
    EXPECT_EQ(h["delayTime"], Json::parse("[300, 300, 1200, 2500]")) << "seconds become milliseconds";
    EXPECT_EQ(h["Functions"][2]["target"], Json::parse(R"({"path": "Belt", "type": "ConveyorBelt"})"));
    // The hand's two coordinates gain a depth of 0.
    EXPECT_EQ(h["Functions"][0]["args"], Json::parse("[[0, 0.7, 0]]"));
    const Json* belt = findObject(objects, "Belt");
    ASSERT_TRUE(belt);
    // The belt is found as "Belt" although the piece gives no name. Its second child holds the
    // wheels, at -1, -0.5, 0, 0.5 and 1.
    EXPECT_EQ((*belt)["children"][1]["children"].size(), 5u) << "wheels every 0.5 from -1 to 1";
    // No piece asks for LevelUI; expansion adds it, after all the pieces.
    EXPECT_EQ(objects.back()["template"], "LevelUI");
}

TEST(LevelFile, NamesTheAuthorsSlips) {
    // One edit to a valid level and the fault it must cause. `path` is the object at fault, empty
    // when the fault is tied to none; `field` is the place in the level file; `message` need only
    // be part of the text.
    struct Slip {
        const char* what;
        std::function<void(Json&)> make;
        const char* path;
        const char* field;
        const char* message;
    };
    const Slip slips[] = {
        {"misspelt field", [](Json& l) { l["pieces"][2]["sise"] = 1; }, "Box", "pieces[2].sise",
         "has no field 'sise'"},
        {"unknown piece", [](Json& l) { l["pieces"][1]["piece"] = "Conveyor"; }, "", "pieces[1].piece",
         "no piece 'Conveyor'"},
        {"hint on a missing piece", [](Json& l) { l["hint"][1]["run"] = "Belt2"; }, "", "hint[1].run",
         "no placed piece 'Belt2'"},
        {"hint step without a time", [](Json& l) { l["hint"][1].erase("at"); }, "", "hint[1]", "\"at\": seconds"},
        {"hand without gesture", [](Json& l) { l["hint"][0].erase("gesture"); }, "", "hint[0].hand", "gesture"},
        {"unknown key", [](Json& l) { l["theme2"] = "x"; }, "", "theme2", "unknown key"},
        {"missing key", [](Json& l) { l.erase("timer"); }, "", "timer", "missing"},
        {"bad value in a piece", [](Json& l) { l["pieces"][1]["to"] = "far"; }, "Belt", "pieces[1]", "piece 'ConveyorBelt'"},
    };
    for (const Slip& s : slips) {
        SCOPED_TRACE(s.what);
        Json level = smallLevel();
        s.make(level);
        std::vector<ContentFault> faults;
        Json scene = expand(level, faults);
        // One slip is enough to withhold the whole scene; no half-expanded level comes back.
        EXPECT_TRUE(scene.is_null());
        ASSERT_FALSE(faults.empty());
        bool named = false;
        std::string all;
        for (auto& f : faults) {
            // File, object, field and message must all match within one fault, not spread over
            // several. Further faults beside it are allowed, and all of them are printed if none
            // matches.
            named |= f.file == "Test.json" && f.objectPath == s.path && f.field == s.field &&
                     f.message.find(s.message) != std::string::npos;
            all += f.text() + "\n";
        }
        EXPECT_TRUE(named) << all;
    }
}

TEST(LevelFile, KeepsItsHandWrittenLayout) {
    ContentFault fault;
    auto file = readJsonFile(kContent / "levels" / "Level4.json", fault);
    ASSERT_TRUE(file);
    std::ifstream in(kContent / "levels" / "Level4.json");
    // Read raw beside the parsed copy, because the comparison is of exact text: spacing and line
    // breaks count, not just the values.
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(levelFileText(*file), text.str()) << "the recorder rewrites level files in the form they are kept";
}

}  // namespace
}  // namespace quillo
