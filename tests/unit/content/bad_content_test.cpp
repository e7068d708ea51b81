// Content that cannot crash the game: copies of the real content, each with one thing broken,
// run through the real `quillo sim` and `quillo bake --check`. A fault found when a scene is
// read stops both with exit 3 and a message naming the file, the object and the field; a
// broken asset stops `bake --check` and leaves the game running. Nothing aborts or hangs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "core/json.h"
#include "core/utf8.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// What a finished command leaves behind. `code` starts at -1, so a command that could not be
// started or was stopped never looks like a pass (0) or a refusal (3).
struct Outcome {
    int code = -1;  // exit code; -1 when it died of a signal (or did not finish)
    std::string output;
};

// Runs a shell command to its end and gathers its output, with stderr folded in so that messages
// are found whichever stream they went to. `timeout` goes in front of the command, so the command
// must begin with a program name.
Outcome run(const std::string& command) {
    Outcome r;
    // A sanitizer build beside a full parallel run bakes several times slower than alone.
    FILE* p = popen(("timeout 300 " + command + " 2>&1").c_str(), "r");
    char buffer[4096];
    size_t n;
    while (p && (n = fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
    int status = p ? pclose(p) : -1;
    // 124 is the code `timeout` returns for a command it had to stop, so a hang is kept at -1 and
    // not taken for an exit code of the game.
    if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) != 124) r.code = WEXITSTATUS(status);
    return r;
}

// Throws on malformed JSON, so it suits only files that are still well formed. Reading the dump
// with it thereby also proves that the dump parses.
Json readJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}
// Like writeText, this follows a symbolic link and overwrites what it points to. Files under
// `content` are real copies and may be written directly; files under `assets` must go through
// ownCopy first.
void writeJson(const fs::path& file, const Json& j) { std::ofstream(file, std::ios::binary | std::ios::trunc) << j.dump(1); }
// Writes bytes exactly as given, for content the JSON writer would not produce, such as invalid
// UTF-8 or a file cut off in the middle.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}
// For breakages that are still valid JSON. A number such as 1e400 does not fit a double, so it
// cannot pass through here and is put in with replaceText.
void editJson(const fs::path& file, const std::function<void(Json&)>& edit) {
    Json j = readJson(file);
    edit(j);
    writeJson(file, j);
}
// Replaces the first `from` in a file's text.
void replaceText(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    auto at = text.find(from);
    // If the text is absent the file stays as it was and the test is marked failed, so a case
    // cannot pass unnoticed without having broken anything. The assertion leaves only this
    // function; the caller carries on.
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    writeText(file, text);
}

// Searches top-level objects and returns a reference into `scene`, so that edits land in the
// document. It throws when the name is gone: a case whose target was renamed must fail, not run on
// unbroken content.
Json& objectNamed(Json& scene, const std::string& name) {
    for (auto& o : scene["objects"])
        if (o.value("name", "") == name) return o;
    throw std::runtime_error("no object " + name);
}
// The first component of that type, by reference, under the same rule: a missing one throws.
Json& componentOf(Json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}

// Declared early because Case holds a function taking a BadContent, while BadContent::runCases
// takes a list of Case.
class BadContent;

// One breakage and the complaint it must draw. `breakIt` gets a freshly made copy, so cases
// neither build on each other nor clean up. For a case refused at load, `mentions` must hold for
// the messages of both sim and bake.
struct Case {
    const char* what;
    std::function<void(BadContent&)> breakIt;
    bool atLoad;                        // sim refuses it too (else it runs on, and only bake refuses it)
    std::vector<std::string> mentions;  // in the message: file, object, field
};

// Uses EXPECT throughout, so one bad case reports everything wrong with it and the remaining cases
// still run. Quoted output is cut at 3000 bytes because a case may feed in megabytes of text.
void expectRefused(const Outcome& r, const Case& c, const char* command) {
    EXPECT_EQ(r.code, 3) << c.what << " (" << command << "):\n" << r.output.substr(0, 3000);
    for (auto& m : c.mentions)
        EXPECT_NE(r.output.find(m), std::string::npos) << c.what << " (" << command << ") should mention " << m << ":\n"
                                                        << r.output.substr(0, 3000);
    EXPECT_TRUE(isValidUtf8(r.output)) << c.what << ": quoted bytes must not reach the terminal raw";
}

// A scratch copy of the game's content and of its assets (made of links but for the files a
// case breaks).
class BadContent : public ::testing::Test {
public:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time in separate folders.
        root = fs::temp_directory_path() / ("quillo-bad-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left. Tests rely on this to call SetUp again halfway
        // through and get an unbroken copy.
        fs::remove_all(root);
        content = root / "content";
        assets = root / "assets";
        fs::create_directories(root);
        // Content is copied for real since most cases edit it in place; assets are linked instead,
        // and only the file a case breaks is copied.
        fs::copy(fs::path(QUILLO_SOURCE_CONTENT), content, fs::copy_options::recursive);
        keepOnlyLevels({"Level1", "Level2", "Level6"});
        linkTree(fs::path(QUILLO_BUILD_ASSETS), assets);
    }
    // The cases break Level2, Level6, shared assets and a text Level1 shows; every other level
    // would only add its hint runs to each bake check (bake_check checks them all on the real
    // content), which under the sanitizers made this suite the slowest of all.
    void keepOnlyLevels(const std::vector<std::string>& kept) {
        // Works on the copy, so the game's own levels stay. A scene that the build list names but
        // that has no file draws only a warning from bake, so removing levels does not fail the
        // check.
        for (auto& e : fs::directory_iterator(content / "levels")) {
            const std::string stem = e.path().stem().string();
            if (std::find(kept.begin(), kept.end(), stem) == kept.end()) fs::remove(e.path());
        }
    }
    // remove_all deletes symbolic links without following them, so the build's real assets
    // survive.
    void TearDown() override { fs::remove_all(root); }

    // Makes real folders and links only the files. Were a folder linked whole, removing or
    // replacing a file in it would reach into the build's own assets.
    static void linkTree(const fs::path& from, const fs::path& to) {
        fs::create_directories(to);
        for (auto& e : fs::directory_iterator(from)) {
            if (e.is_directory()) linkTree(e.path(), to / e.path().filename());
            else fs::create_symlink(e.path(), to / e.path().filename());
        }
    }
    // An asset to break: a real copy in place of its link.
    fs::path ownCopy(const fs::path& relative) {
        // Must come before any write to an asset, since writing or resizing through the link would
        // change the build's own file. The link is read before it is removed, as its target is the
        // only record of where the original lies. Call it once per file: a second call finds no
        // link to read and throws.
        fs::path file = assets / relative;
        fs::path target = fs::read_symlink(file);
        fs::remove(file);
        fs::copy_file(target, file);
        return file;
    }
    // The scene file a case breaks. A level comes as its expanded scene in place of its level
    // file, so the cases break what the scene reader reads.
    fs::path scene(const std::string& name) {
        const fs::path file = content / "scenes" / (name + ".json");
        const fs::path level = content / "levels" / (name + ".json");
        // The level file is removed as well, so that the edited scene file is the one source for
        // that name. A second call finds no level file and returns the same path with earlier
        // edits intact. A scene that never was a level is returned as it is in the copied content.
        if (fs::exists(level)) {
            fs::copy_file(fs::path(QUILLO_TEST_FIXTURES) / "level_files" / "before" / (name + ".json"), file,
                          fs::copy_options::overwrite_existing);
            fs::remove(level);
        }
        return file;
    }

    // Half a second of play is enough to load the scene and start it. Data folder and dump both
    // lie under `root`, so no state passes from one case to the next; the dump is read back by the
    // last test.
    Outcome sim(const std::string& sceneName, const std::string& extra = "") {
        return run(std::string(QUILLO_BINARY) + " sim --scene " + sceneName + " --seconds 0.5 --content " + content.string() +
                   " --data-dir " + (root / "data").string() + " --dump " + (root / "dump.json").string() + " " + extra);
    }
    // With no argument it checks the case's own assets folder. Either way --out names the build's
    // own baked scenes, not a folder in the scratch copy.
    Outcome bakeCheck(const std::string& assetsDir = "") {
        return run(std::string(QUILLO_BINARY) + " bake --check --content " + content.string() + " --assets " +
                   (assetsDir.empty() ? assets.string() : assetsDir) + " --out " + (fs::path(QUILLO_BUILD_ASSETS) / "scenes").string());
    }

    // Runs each case on a new copy. The first TearDown and SetUp repeat what the test framework
    // has just done, which lets the loop treat the first case like the others.
    void runCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            TearDown();
            SetUp();
            c.breakIt(*this);
            // The run is of Level2 whatever the case broke, so a case marked atLoad must break
            // something that opening Level2 reads: its scene, a template it uses or the build
            // list.
            Outcome simRun = sim("Level2");
            if (c.atLoad) {
                expectRefused(simRun, c, "sim");
            } else {
                EXPECT_EQ(simRun.code, 0) << c.what << ": the game runs on past a broken asset\n" << simRun.output.substr(0, 3000);
            }
            // bake --check must refuse both kinds of case, with the same mentions.
            expectRefused(bakeCheck(), c, "bake --check");
        }
    }

    // `root` holds everything and is what TearDown deletes; the other two lie inside it. They are
    // public because the cases' lambdas reach them from outside the class.
    fs::path root, content, assets;
};



// The baseline for all other cases: if the copy itself were refused, an exit code of 3 elsewhere
// would prove nothing about the breakage.
TEST_F(BadContent, TheUnbrokenCopyPasses) {
    Outcome s = sim("Level2");
    EXPECT_EQ(s.code, 0) << s.output.substr(0, 3000);
    Outcome b = bakeCheck();
    EXPECT_EQ(b.code, 0) << b.output.substr(0, 3000);
}

// These files parse as JSON; only the values are impossible. 1e308 fits a double but not a float,
// whose largest value is about 3.4e38, so the parser accepts it and the scene reader has to
// object. 3e30 does fit a float, so a test for finiteness alone would let it through.
TEST_F(BadContent, ValuesBox2DWouldRefuseAreFaultsOnLoad) {
    runCases({
        {"a position of 1e308",
         [](BadContent& f) { editJson(f.scene("Level2"), [](Json& s) { objectNamed(s, "Toy")["position"] = {1e308, 0}; }); },
         true, {"Level2.json", "Toy", "position"}},
        {"a rotation of 1e308",
         [](BadContent& f) { editJson(f.scene("Level2"), [](Json& s) { objectNamed(s, "Toy")["rotation"] = 1e308; }); },
         true, {"Level2.json", "Toy", "rotation"}},
        {"a position finite as a float but far beyond any level",
         [](BadContent& f) { editJson(f.scene("Level2"), [](Json& s) { objectNamed(s, "Ground")["position"] = {3e30, 0}; }); },
         true, {"Level2.json", "Ground", "position"}},
        {"a circle radius of 1e308",
         [](BadContent& f) {
             editJson(f.scene("Level2"), [](Json& s) {
                 // Adds a component instead of editing one, so the case does not depend on which
                 // colliders Toy already has.
                 objectNamed(s, "Toy")["components"].push_back({{"type", "CircleCollider2D"}, {"radius", 1e308}});
             });
         },
         true, {"Level2.json", "Toy", "CircleCollider2D.radius"}},
        {"a negative box size",
         [](BadContent& f) {
             editJson(f.scene("Level2"), [](Json& s) { componentOf(objectNamed(s, "Ground"), "BoxCollider2D")["size"] = {-4, 1}; });
         },
         true, {"Level2.json", "Ground", "BoxCollider2D.size"}},
        {"a body of no mass",
         [](BadContent& f) {
             editJson(f.scene("Level2"), [](Json& s) { componentOf(objectNamed(s, "Toy"), "RigidBody2D")["mass"] = 0; });
         },
         true, {"Level2.json", "Toy", "RigidBody2D.mass"}},
        {"a hinge joint connected to its own body",
         [](BadContent& f) {
             // The joint sits on Toy and names Toy as the other body, so both ends would be the
             // same one.
             editJson(f.scene("Level2"), [](Json& s) {
                 objectNamed(s, "Toy")["components"].push_back({{"type", "HingeJoint2D"}, {"connectedBody", "Toy"}});
             });
         },
         true, {"Level2.json", "Toy", "HingeJoint2D.connectedBody"}},
        {"an enum field outside its values",
         [](BadContent& f) {
             // The number itself is among the mentions, so the message must quote the bad value as
             // well as the field.
             editJson(f.scene("Level2"), [](Json& s) { componentOf(objectNamed(s, "Toy"), "RigidBody2D")["bodyType"] = 77; });
         },
         true, {"Level2.json", "Toy", "RigidBody2D.bodyType", "77"}},
        {"a scale of 1e300",
         [](BadContent& f) { editJson(f.scene("Level2"), [](Json& s) { objectNamed(s, "Toy")["scale"] = {1e300, 1}; }); },
         true, {"Level2.json", "Toy", "scale"}},
    });
}

// Here the documents themselves are at fault: too large a number, bad bytes, too much depth or
// size, or names that lead out of the folder. 1e400 is past the largest double, about 1.8e308, so
// the parser reports it whatever key it stands under, and "comment" will do.
TEST_F(BadContent, BrokenFilesAreFaultsOnLoad) {
    runCases({
        {"a number out of range in a scene",
         [](BadContent& f) { replaceText(f.scene("Level2"), "\"Toy\"", "\"Toy\", \"rotation\": 1e400"); },
         true, {"Level2.json", "number overflow", "1e400"}},
        {"a number out of range in a template",
         [](BadContent& f) {
             // Only the first brace is replaced, which puts the number at the top level of the
             // template.
             for (auto& e : fs::directory_iterator(f.content / "templates"))
                 if (e.path().stem() == "LevelUI") replaceText(e.path(), "{", "{\"comment\": 1e400, ");
         },
         true, {"LevelUI.json", "number overflow"}},
        {"invalid UTF-8 in a scene",
         [](BadContent& f) { replaceText(f.scene("Level2"), "\"Toy\"", "\"To\xff\xfe\x01y\""); },
         true, {"Level2.json", "bad JSON"}},
        {"children nested 100000 deep",
         [](BadContent& f) {
             // Opened and closed equally often, so the JSON is well formed and its depth is the
             // only thing wrong. Reading it by plain recursion could exhaust the stack, hence a
             // depth limit that must be reported as a fault.
             std::string deep;
             for (int i = 0; i < 100000; ++i) deep += "{\"name\": \"n\", \"children\": [";
             for (int i = 0; i < 100000; ++i) deep += "]}";
             replaceText(f.scene("Level2"), "\"objects\": [", "\"objects\": [" + deep + ",");
         },
         true, {"Level2.json", "nested deeper than"}},
        {"arrays nested 100000 deep",
         [](BadContent& f) {
             // The same depth in bare arrays, under a key beside "objects", so the limit has to
             // hold for the whole document and not just for children.
             replaceText(f.scene("Level2"), "\"objects\": [", "\"comment\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"objects\": [");
         },
         true, {"Level2.json", "nested deeper than"}},
        {"objects nested past 64 levels through a template that uses itself",
         [](BadContent& f) {
             // Each instance adds 30 levels; the document itself stays shallow.
             Json o = {{"template", "Deep"}};
             // Thirty objects wrapped around another use of the same template. Expansion reaches
             // depth 30, then 60, and passes 64 inside the third instance, so the limit must count
             // expanded objects and not the nesting of any one file.
             for (int i = 0; i < 30; ++i) o = {{"name", "n"}, {"children", {o}}};
             writeJson(f.content / "templates/Deep.json", o);
             editJson(f.scene("Level2"), [&](Json& s) { s["objects"].push_back({{"template", "Deep"}}); });
         },
         true, {"Deep.json", "n/n/n/n/n/n/n/n/n/n", "children", "nest deeper than 64"}},
        {"a scene of 50 MB",
         [](BadContent& f) {
             // 50 << 20 is 52428800 characters inside one string: valid and shallow JSON, so
             // nothing but its size can be refused.
             replaceText(f.scene("Level2"), "\"objects\": [", "\"comment\": \"" + std::string(50u << 20, 'x') + "\", \"objects\": [");
         },
         true, {"Level2.json", "larger than a content file may be"}},
        {"a build-list entry leading out of the scenes folder",
         [](BadContent& f) { writeJson(f.content / "build.json", Json{{"scenes", {"Intro", "../../etc/Level2"}}}); },
         true, {"build.json", "scenes", "not a plain scene name"}},
        {"a build-list entry with an absolute path",
         [](BadContent& f) { writeJson(f.content / "build.json", Json{{"scenes", {"/tmp/Level2", "Level2"}}}); },
         true, {"build.json", "scenes", "not a plain scene name"}},
    });
}

// All cases here are marked false: sim must exit with 0 while bake --check refuses. The last ones
// break a scene and not an asset, but in ways that likewise stop only the bake. A missing sheet
// needs no ownCopy, because fs::remove takes away just the link.
TEST_F(BadContent, BrokenAssetsStopBakeCheckAndTheGameRunsOn) {
    runCases({
        {"a truncated atlas sheet",
         [](BadContent& f) {
             // resize_file follows links, so without ownCopy this would cut the build's own sheet
             // in half.
             fs::path png = f.ownCopy("atlases/game.png");
             fs::resize_file(png, fs::file_size(png) / 2);
         },
         false, {"game.png", "does not decode"}},
        {"a corrupt atlas sheet",
         [](BadContent& f) { writeText(f.ownCopy("atlases/ui.png"), "\x89PNG\r\n\x1a\n this is no image"); },
         false, {"ui.png", "does not decode"}},
        {"a missing atlas sheet",
         [](BadContent& f) { fs::remove(f.assets / "atlases/shutter.png"); },
         false, {"shutter.png", "does not decode"}},
        {"an atlas sprite at x 2147483647",
         [](BadContent& f) {
             editJson(f.ownCopy("atlases/backgrounds.json"), [](Json& a) {
                 // Takes whichever sprite comes first, so the case does not depend on a sprite's
                 // name. 2147483647 is the largest 32-bit int; adding the width of 1 would
                 // overflow it, so a bounds check made on the sum could be fooled.
                 auto& sprite = a["sprites"].begin().value();
                 sprite["x"] = 2147483647;
                 sprite["w"] = 1;
             });
         },
         false, {"backgrounds.json", "'x' must be a whole number"}},
        {"a number out of range in an atlas table",
         [](BadContent& f) { replaceText(f.ownCopy("atlases/game.json"), "{", "{\"comment\": 1e400, "); },
         false, {"game.json", "number overflow"}},
        {"a truncated sound",
         [](BadContent& f) {
             // Only the end is cut off, so the header still promises more samples than the file
             // holds.
             fs::path wav = f.ownCopy("sound/click.wav");
             fs::resize_file(wav, fs::file_size(wav) - 1000);
         },
         false, {"click.wav", "cut short"}},
        {"a sound that is no sound",
         [](BadContent& f) { writeText(f.ownCopy("sound/battery.wav"), std::string("RIFF\x04\0\0\0WAVE", 12)); },
         false, {"battery.wav", "no data chunk"}},
        {"a broken animator",
         [](BadContent& f) { replaceText(f.content / "animators/hand.json", "{", "{\"comment\": 1e400, "); },
         false, {"hand.json", "number overflow"}},
        {"an animator of the wrong shape",
         [](BadContent& f) { writeText(f.content / "animators/hand.json", "[1, 2, 3]"); },
         false, {"hand.json"}},
        {"a localisation file that is not JSON (and holds invalid UTF-8)",
         [](BadContent& f) { writeText(f.content / "i18n/FRE.json", "{\"menu.play\": \"Jou\xff\xfe\""); },
         false, {"FRE.json", "bad JSON"}},
        {"a localisation key a scene uses, missing in one language",
         [](BadContent& f) { editJson(f.content / "i18n/GER.json", [](Json& t) { t = Json{{"common.yes", "Ja"}}; }); },
         false, {"GER.json", "a scene uses this key"}},
        {"a localised text of 1 MB",
         [](BadContent& f) { editJson(f.content / "i18n/ENG.json", [](Json& t) { t.begin().value() = std::string(1u << 20, 'a'); }); },
         false, {"ENG.json", "longer than 4096 bytes"}},
        {"a degenerate polygon collider",
         [](BadContent& f) {
             // The three points lie on one line, so the polygon has no area.
             editJson(f.scene("Level2"), [](Json& s) {
                 objectNamed(s, "Ground")["components"].push_back(
                     {{"type", "PolygonCollider2D"}, {"points", {{0, 0}, {1, 1}, {2, 2}}}});
             });
         },
         false, {"Level2.json", "Ground", "PolygonCollider2D"}},
        {"two objects of one parent with one name",
         [](BadContent& f) { editJson(f.scene("Level2"), [](Json& s) { objectNamed(s, "Ledge")["name"] = "Ground"; }); },
         false, {"Level2.json", "named 'Ground'"}},
    });
}

TEST_F(BadContent, AnEmptySceneAndAMissingOneAreReported) {
    // scene() puts the scene file in place and removes the level file; only then is the file
    // overwritten with an empty list of objects.
    writeJson(scene("Level2"), Json{{"objects", Json::array()}});
    Outcome b = bakeCheck();
    EXPECT_EQ(b.code, 3) << b.output;
    EXPECT_NE(b.output.find("Level2.json: field 'objects': the scene is empty"), std::string::npos) << b.output;

    // A build list naming a scene that does not exist yet is a warning only.
    SetUp();
    // scene() first trades the level file for a scene file, and removing that leaves Level6 with
    // neither. The bake can pass over it with a warning, but sim was asked for that very scene and
    // has to fail, naming the file.
    fs::remove(scene("Level6"));
    b = bakeCheck();
    EXPECT_EQ(b.code, 0) << b.output;
    EXPECT_NE(b.output.find("warning: the build list names 'Level6', which has no scene file"), std::string::npos) << b.output;
    Outcome s = sim("Level6");
    EXPECT_EQ(s.code, 3) << s.output;
    EXPECT_NE(s.output.find("Level6.json"), std::string::npos) << s.output;
}

TEST_F(BadContent, AnUnreadableAssetsFolderIsAClearFault) {
    // Root may read any folder, so a name too long for the file system stands for one that
    // cannot be read.
    std::string unreadable = (root / std::string(300, 'a')).string();
    // Handed over as an option here and through the environment below, so both ways of choosing
    // the folder must end in the same message.
    Outcome b = bakeCheck(unreadable);
    EXPECT_EQ(b.code, 3) << b.output;
    EXPECT_NE(b.output.find("the assets folder cannot be read"), std::string::npos) << b.output;
    // `env` is needed because run() puts `timeout` in front, which would take a bare NAME=value
    // for the program to start.
    Outcome s = run("env QUILLO_ASSETS_DIR=" + unreadable + " " + std::string(QUILLO_BINARY) + " sim --scene 0 --seconds 0.1 --content " +
                content.string() + " --data-dir " + (root / "data").string());
    EXPECT_EQ(s.code, 3) << s.output;
    EXPECT_NE(s.output.find("the assets folder cannot be read"), std::string::npos) << s.output;
}

TEST_F(BadContent, AKilledBakesScratchFolderGoesWithTheNextBake) {
    // No process runs under a number this large; one of ours does.
    fs::path left = fs::temp_directory_path() / "quillo-bake-999999999";
    // The parent of this test process is certainly alive, so a folder under its number must be
    // left alone while the other goes.
    fs::path running = fs::temp_directory_path() / ("quillo-bake-" + std::to_string(::getppid()));
    // Has a folder inside, so the clean-up must remove a whole tree and not just an empty folder.
    fs::create_directories(left / "settings");
    // True only if this call made the folder. One that was already there may belong to a real
    // bake, so it is not removed at the end.
    bool ownedRunning = fs::create_directories(running);
    EXPECT_EQ(bakeCheck().code, 0);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running));
    if (ownedRunning) fs::remove_all(running);
}

// The broken text is written as two adjacent literals because a hex escape takes in every hex
// digit that follows: in "\xfeay" the `a` would become part of the escape.
TEST_F(BadContent, InvalidUtf8ReachesTheDumpAndTheTerminalEscaped) {
    // A localisation file with broken bytes is logged while the level runs; the dump (JSON)
    // and the terminal both get the bytes written as \xHH.
    writeText(content / "i18n/ENG.json", "{\"menu.play\": \"Pl\xff\xfe" "ay\", ");
    Outcome s = sim("Level1");
    // A broken language file must not stop the level. This is an ASSERT because the dump read
    // below exists only if the run got to its end.
    ASSERT_EQ(s.code, 0) << s.output.substr(0, 3000);
    EXPECT_TRUE(isValidUtf8(s.output));
    // The parser rejects invalid UTF-8, so reading the dump at all shows that no raw bytes reached
    // it.
    Json dump = readJson(root / "dump.json");
    bool logged = false;
    // Makes sure the fault was logged at all; otherwise the checks above would pass simply because
    // nothing had been written.
    for (auto& line : dump["log"]) logged |= line["text"].get<std::string>().find("ENG.json") != std::string::npos;
    EXPECT_TRUE(logged) << dump["log"].dump(1);
}

}  // namespace
}  // namespace quillo
