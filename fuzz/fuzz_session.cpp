/*
 * Builds a throwaway content folder under the temporary directory and opens one headless session
 * on it, which every input then shares. Both are made on first use: session() asks for the folder
 * while it opens, and later calls return the same world with its log cleared. An input that is a
 * scene goes through loadFuzzScene, which rewrites one file of that folder and loads it, and then
 * through play, which steps whatever that world holds.
 */
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "fuzz_input.h"

namespace quillo::fuzz {

namespace {

namespace fs = std::filesystem;

struct FuzzContent {
    fs::path root = fs::temp_directory_path() / ("quillo-fuzz-" + std::to_string(::getpid()));
    fs::path content = root / "content";

    // The shared folders and scenes are linked, so the game's current files are read, while
    // build.json is written anew because its list grows.
    FuzzContent() {
        const fs::path game = QUILLO_SOURCE_CONTENT;
        fs::create_directories(content / "scenes");
        for (const char* shared : {"templates", "i18n", "animators"})
            if (fs::exists(game / shared)) fs::create_directory_symlink(game / shared, content / shared);
        fs::copy_file(game / "project.json", content / "project.json");
        ContentFault fault;
        Json build = readJsonFile(game / "build.json", fault).value_or(Json{{"scenes", Json::array()}});
        for (auto& name : build["scenes"]) {
            const fs::path scene = game / "scenes" / (name.get<std::string>() + ".json");
            if (fs::exists(scene)) fs::create_symlink(scene, content / "scenes" / scene.filename());
        }
        // Added last, so the game's own scenes keep their positions in the list.
        build["scenes"].push_back("Fuzz");
        std::ofstream(content / "build.json") << build.dump();
        std::ofstream(content / "scenes" / "Fuzz.json") << R"({"objects": []})";
    }
    ~FuzzContent() {
        // The error code keeps a failed removal from throwing out of a destructor; remove_all
        // deletes the links themselves, not the game files they point to.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

FuzzContent& fuzzContent() {
    static FuzzContent made;
    return made;
}

}  // namespace

Session& session() {
    // The folder's static finishes construction inside this initialiser, so at exit it is
    // destroyed after the session that uses it.
    static std::unique_ptr<Session> open = [] {
        SessionOptions options;
        options.contentDir = fuzzContent().content;
        const char* assets = std::getenv("QUILLO_ASSETS_DIR");  // scripts/fuzz: the plain build's
        options.assetsDir = assets && *assets ? fs::path(assets) : fs::path(QUILLO_BUILD_ASSETS);
        options.dataDir = (fuzzContent().root / "data").string();
        options.headless = true;
        options.echoLog = false;
        std::vector<ContentFault> faults;
        auto s = Session::open(options, faults);
        if (!s) {
            for (auto& f : faults) std::cerr << f.text() << "\n";
            std::abort();  // the game's own content must open
        }
        return s;
    }();
    open->log.clear();  // each input starts with an empty log
    return *open;
}

bool loadFuzzScene(std::string_view sceneText) {
    Session& s = session();
    {
        // The inner block closes the stream, and so flushes it, before the load reads the file;
        // trunc drops the rest of a longer earlier input.
        std::ofstream file(fuzzContent().content / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        file.write(sceneText.data(), static_cast<std::streamsize>(sceneText.size()));
    }
    return s.world->loadSceneNow("Fuzz");
}

void play(int frames) {
    World& world = *session().world;
    // A quit request ends the run early; otherwise 30 frames make half a second of game time.
    for (int i = 0; i < frames && !world.quitRequested(); ++i) world.step(1.0 / 60.0);
}

}  // namespace quillo::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quillo::fuzz::session();
    return 0;
}
