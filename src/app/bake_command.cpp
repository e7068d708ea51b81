// `quillo bake`: builds the scenes that need authoring operations (ropes, menus) and the
// levels' scenes from their sources and writes them where the game prefers them; `--check`
// validates all content; `--difficulty` measures levels.
#include <cerrno>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <csignal>
#include <system_error>
#include <unistd.h>

#include "app/arguments.h"
#include "app/asset_checks.h"
#include "app/commands.h"
#include "app/content_rule_list.h"
#include "app/difficulty.h"
#include "app/level_play_checks.h"
#include "app/scene_bake.h"
#include "app/session.h"

namespace quillo {

namespace {

namespace fs = std::filesystem;

// Filled in two steps: parseBakeOptions sets the options as given, then resolveBakeFolders sets
// content, assets and out from them.
struct BakeOptions {
    bool check = false;
    bool outGiven = false;  // compare with the built scenes only where they belong to this content
    std::optional<std::string> contentOption, assetsOption, outOption;
    fs::path content, assets, out;
    fs::path level;          // --level FILE: this level file alone
    std::string difficulty;  // --difficulty FILE|all
    int players = 40, jobs = 4;
};

std::string levelNameOf(const fs::path& file) { return levelNameOfFile(file); }

// Each known option is taken out of the words first, so anything left over is unknown and refused.
// One `missing` flag serves all the takes, which is why the message cannot say which option lacked
// its value.
bool parseBakeOptions(const std::vector<std::string>& words, BakeOptions& o, std::ostream& err) {
    Arguments args(words);
    bool missing = false;
    auto content = args.take("--content", missing);
    auto assets = args.take("--assets", missing);
    auto out = args.take("--out", missing);
    auto level = args.take("--level", missing);
    auto difficulty = args.take("--difficulty", missing);
    auto players = args.take("--players", missing);
    auto jobs = args.take("--jobs", missing);
    o.check = args.takeFlag("--check");
    if (missing) {
        err << "quillo bake: an option is missing its value\n";
        return false;
    }
    if (!args.rest().empty()) {
        err << "quillo bake: unexpected '" << args.rest().front() << "'\n";
        return false;
    }
    o.contentOption = content;
    o.assetsOption = assets;
    o.outOption = out;
    // With --content alone, the output folder falls back to one under the game's own assets, whose
    // built scenes may come from other content, so this stays false. Without --content, or with
    // --out, the two are taken to belong together.
    o.outGiven = out.has_value() || !content;
    if (level) {
        o.level = *level;
        if (o.level.extension() != ".json" || !fs::exists(o.level)) {
            err << "quillo bake: --level needs a level file (NAME.json), got '" << *level << "'\n";
            return false;
        }
    }
    o.difficulty = difficulty.value_or("");
    // Both counts share one check: 1 and 10000 pass, 0 and 10001 are refused, and an option not
    // given keeps its default.
    for (auto [given, target, what] : {std::tuple{players, &o.players, "--players"}, std::tuple{jobs, &o.jobs, "--jobs"}}) {
        if (!given) continue;
        auto v = parseWhole(*given);
        if (!v || *v < 1 || *v > 10000) {
            err << "quillo bake: " << what << " needs a whole number from 1, got '" << *given << "'\n";
            return false;
        }
        *target = static_cast<int>(*v);
    }
    return true;
}

// Folders named on the command line stand; the rest come from where the game is found.
bool resolveBakeFolders(BakeOptions& o, std::ostream& err) {
    // Only when both folders are named is the search for the game skipped; with one named, the
    // search fills in the other.
    if (o.contentOption && o.assetsOption) {
        o.content = *o.contentOption;
        o.assets = *o.assetsOption;
    } else {
        SessionOptions found;
        if (!findGameData(o.contentOption, found, err)) return false;
        o.content = found.contentDir;
        o.assets = o.assetsOption ? fs::path(*o.assetsOption) : found.assetsDir;
    }
    o.out = o.outOption ? fs::path(*o.outOption) : o.assets / "scenes";
    return true;
}

// Nothing means the file could not be opened, which callers tell apart from an empty file. Binary
// mode keeps the bytes exact for comparison.
std::optional<std::string> readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One bake or check from start to end, through a single call of run(). Every scene gets fresh
// sessions, while faults, keys and counts build up here and finish() turns them into the messages
// and exit code. The scratch folder carries the process number, so bakes running side by side do
// not share it. The options are held by reference and must outlive the object.
class BakeRun {
public:
    BakeRun(const BakeOptions& options, std::ostream& out, std::ostream& err)
        : o_(options), out_(out), err_(err),
          dataDir_(fs::temp_directory_path() / (kDataDirPrefix + std::to_string(::getpid()))) {
        removeLeftDataDirs();
    }
    ~BakeRun() {
        // A destructor must not throw, so a failed removal is ignored.
        std::error_code ignored;
        fs::remove_all(dataDir_, ignored);
    }

    int run() {
        // A first session only to read what all scenes share: the bake operations and the list of
        // scenes. It is closed before any scene is baked.
        auto probe = openSession();
        if (!probe) return finish();
        ops_ = readBakeOperations(*probe->content, probe->registry, faults_);
        std::vector<std::string> scenes = probe->content->buildList();
        // --level replaces the whole build list with the one scene named after that file.
        if (!o_.level.empty()) scenes = {levelNameOf(o_.level)};
        std::set<std::string> sourceless;
        // Gathered while the probe's content is still open; the warnings come later, in the order
        // of the scenes.
        for (const std::string& name : scenes)
            if (!fs::exists(probe->content->sourceFile(name))) sourceless.insert(name);
        probe.reset();
        // Faults found so far stop the run before the output folder is made or any scene is
        // written.
        if (!faults_.empty()) return finish();
        if (!o_.check) {
            std::error_code ec;
            fs::create_directories(o_.out, ec);
            if (ec) {
                err_ << "quillo bake: cannot make " << o_.out.string() << ": " << ec.message() << "\n";
                return 1;
            }
        }
        for (const std::string& name : scenes) {
            if (sourceless.count(name))
                err_ << "quillo bake: warning: the build list names '" << name << "', which has no scene file\n";
            // A scene without a source still goes through here; bakeScene does nothing when the
            // content has no such scene.
            if (!bakeScene(name)) return 1;
        }
        // Runs after the scene loop because keysUsed_ is filled there, scene by scene, as
        // checkBuilt loads them.
        if (o_.check) {
            checkAtlases(o_.assets, faults_);
            checkSounds(o_.assets, faults_);
            checkAnimators(o_.content, faults_);
            checkLocalisation(o_.content, keysUsed_, faults_);
        }
        return finish();
    }

private:
    static constexpr const char* kDataDirPrefix = "quillo-bake-";

    // A bake that was killed could not clean up after itself: its folder goes now, once no
    // process of that number runs any more.
    static void removeLeftDataDirs() {
        std::error_code ec;
        // The iterator reports through `ec`, so an unreadable temporary folder just ends the
        // clean-up and does not stop the bake.
        for (fs::directory_iterator it(fs::temp_directory_path(ec), ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.rfind(kDataDirPrefix, 0) != 0) continue;
            const std::string digits = name.substr(std::string(kDataDirPrefix).size());
            auto pid = parseWhole(digits);
            // Zero and negative numbers must not reach kill, where they stand for groups of
            // processes; larger ones would not survive the cast. "quillo-bake-4321" gives 4321,
            // while "quillo-bake-x" is left alone.
            if (!pid || *pid <= 0 || *pid > INT32_MAX) continue;
            // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH says
            // that it does not; a refusal for lack of permission means it is there, so its folder
            // stays. errno is read only after kill has failed.
            if (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH) continue;  // still running
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }

    // Returns null when the session cannot open. Faults join the run's list either way, so callers
    // need not report them.
    std::unique_ptr<Session> openSession() {
        SessionOptions options;
        options.contentDir = o_.content;
        options.assetsDir = o_.assets;
        options.dataDir = dataDir_.string();
        options.echoLog = false;
        std::vector<ContentFault> faults;
        auto session = Session::open(options, faults);
        faults_.insert(faults_.end(), faults.begin(), faults.end());
        if (session) session->content->setBuiltScenesDir({});  // bake from the sources
        // Repeated for every session, since each has its own content; without it the scene would
        // be read from its usual level file, not the one named.
        if (session && !o_.level.empty()) session->content->useLevelFile(levelNameOf(o_.level), o_.level);
        return session;
    }

    // False only when a built scene cannot be written.
    bool bakeScene(const std::string& name) {
        auto session = openSession();
        if (!session || !session->content->hasScene(name)) return true;  // only scenes that exist
        // Only faults of this scene's own bake keep it from being written. If earlier scenes left
        // 2 and this one adds none, 2 > 2 is false and it is written.
        const size_t faultsBefore = faults_.size();
        auto baked = bakeSceneText(*session, name, ops_, faults_);
        if (!baked) return true;
        const std::string& text = *baked;
        const fs::path built = o_.out / (name + ".json");
        // one live level at a time: the level's managers register as the game's one instance
        session.reset();
        if (o_.check) {
            checkBuilt(name, built, text);
            return true;
        }
        if (faults_.size() > faultsBefore) return true;  // never written with values it cannot read back
        std::error_code ec;
        if (text.empty()) {
            // Removing a file that does not exist is no error, so this also suits a scene that was
            // never built.
            fs::remove(built, ec);  // nothing to bake: the game reads the source
            return true;
        }
        // A missing file yields nothing, which never equals a text, so it gets written. An equal
        // file is left alone and keeps its modification time.
        if (readText(built) == text) {
            ++unchanged_;
            return true;
        }
        std::ofstream file(built, std::ios::binary | std::ios::trunc);
        file << text;
        // Closed before the test, so that a failure in the final flush is also noticed.
        file.close();
        if (!file) {
            err_ << "quillo bake: cannot write " << built.string() << "\n";
            return false;
        }
        ++written_;
        return true;
    }

    // The built scene on disk must be what a bake makes now (where the built scenes belong to
    // this content), and the scene as the bake makes it must pass every rule as the game loads it.
    void checkBuilt(const std::string& name, const fs::path& built, const std::string& expected) {
        // The comparison has two sides: a scene that needs no baking must have no built file, and
        // one that does must match byte for byte.
        if (o_.outGiven) {
            auto existing = readText(built);
            if (expected.empty() && existing)
                faults_.push_back({built.string(), "", "", "a built scene lies here though its source needs no baking; run quillo bake"});
            if (!expected.empty() && existing != expected)
                faults_.push_back({built.string(), "", "",
                                   existing ? "the built scene is out of date with its source; run quillo bake"
                                            : "the built scene is missing; run quillo bake"});
        }
        const fs::path fresh = dataDir_ / "baked";
        std::error_code ec;
        fs::create_directories(fresh, ec);
        // When there is nothing baked, no file may remain here, or the load below would take it
        // instead of the source.
        fs::remove(fresh / (name + ".json"), ec);
        if (!expected.empty()) {
            std::ofstream file(fresh / (name + ".json"), std::ios::binary | std::ios::trunc);
            file << expected;
        }
        auto session = openSession();
        if (!session) return;
        // Must follow openSession, which has just cleared this folder, and come before the load,
        // which then finds the fresh bake.
        session->content->setBuiltScenesDir(fresh);
        // the fresh copy is a scratch file: its faults belong to the file the author edits
        const size_t loadFaults = faults_.size();
        const bool loaded = session->world->loadSceneNow(name, &faults_);
        const std::string scratch = (fresh / (name + ".json")).string();
        for (size_t i = loadFaults; i < faults_.size(); ++i)
            if (faults_[i].file == scratch) faults_[i].file = session->content->sourceFile(name).string();
        // The rules, the keys and the play check need a loaded world; the faults of the failed
        // load are already recorded.
        if (!loaded) return;
        gameContentRules().check(*session->world, faults_);
        collectLocalisationKeys(*session->world, keysUsed_);
        // Read while the session is open; it is empty for a scene that is not a level, which then
        // skips the play check.
        const fs::path levelFile = session->content->levelFile(name);
        // Closed before the play check, which runs the level itself, as only one level may be live
        // at a time.
        session.reset();
        if (!levelFile.empty()) {
            LevelRunOptions run;
            run.contentDir = o_.content;
            run.assetsDir = o_.assets;
            run.builtDir = fresh;
            // A folder of its own, apart from the data of the sessions opened here.
            run.dataDir = dataDir_ / "play";
            run.scene = name;
            // The play check gets its own options and not this session, so the --level override
            // has to be handed on.
            if (!o_.level.empty()) run.levelFiles[name] = o_.level;
            checkLevelPlay(run, levelFile.string(), faults_);
        }
        // Reached only by scenes that loaded; the count is printed only when the whole run has no
        // faults.
        ++checked_;
    }

    // Any fault, from any scene or asset, makes the exit code a content fault, even when other
    // scenes were written.
    int finish() {
        for (auto& f : faults_) err_ << f.text() << "\n";
        if (!faults_.empty()) {
            err_ << "quillo bake: " << faults_.size() << " content fault(s)\n";
            return kExitContentFault;
        }
        if (o_.check) out_ << "bake --check: " << checked_ << " scene(s) checked, no faults\n";
        else out_ << "bake: " << written_ << " scene(s) written, " << unchanged_ << " unchanged\n";
        return kExitOk;
    }

    const BakeOptions& o_;
    std::ostream& out_;
    std::ostream& err_;
    fs::path dataDir_;
    std::vector<BakeOperation> ops_;
    std::vector<ContentFault> faults_;
    // Filled by checkBuilt and read by checkLocalisation; with --level it holds that one scene's
    // keys only.
    std::set<std::string> keysUsed_;
    int written_ = 0, unchanged_ = 0, checked_ = 0;
};

}  // namespace

// Prints the difficulty report; a level whose hint fails, that finishes untouched or that too
// many random players finish is a content fault.
int runDifficulty(const BakeOptions& o, std::ostream& out, std::ostream& err) {
    // Both branches end in a list of level names: "all" takes the scenes of the build list that
    // have a level file, while a single file is also mapped from its name to its path.
    DifficultyOptions d;
    d.contentDir = o.content;
    d.assetsDir = o.assets;
    d.players = o.players;
    d.jobs = o.jobs;
    if (o.difficulty == "all") {
        std::vector<ContentFault> faults;
        auto content = Content::open(o.content, o.assets, faults);
        if (!content) {
            for (auto& f : faults) err << f.text() << "\n";
            return kExitContentFault;
        }
        for (auto& name : content->buildList())
            if (!content->levelFile(name).empty()) d.levels.push_back(name);
    } else {
        fs::path file = o.difficulty;
        if (file.extension() != ".json" || !fs::exists(file)) {
            err << "quillo bake: --difficulty needs a level file or all, got '" << o.difficulty << "'\n";
            return kExitBadArguments;
        }
        d.levels = {levelNameOf(file)};
        d.levelFiles[levelNameOf(file)] = file;
    }
    std::vector<ContentFault> faults;
    auto levels = measureDifficulty(d, faults);
    // The report is printed even when faults were found, so the measured numbers can still be
    // seen.
    out << difficultyReport(levels);
    for (auto& f : faults) err << f.text() << "\n";
    int broken = 0;
    for (auto& l : levels) {
        std::string why;
        // The first reason that applies is the only one printed for a level. A hint that finishes
        // at all three rates but collects 2 batteries gives "its hint takes 2 of the 3 batteries";
        // a random share exactly at the allowed one passes.
        if (!l.hintFinishes[0] || !l.hintFinishes[1] || !l.hintFinishes[2]) why = "its hint does not finish it at every frame rate";
        else if (l.hintBatteries < 3) why = "its hint takes " + std::to_string(l.hintBatteries) + " of the 3 batteries";
        else if (l.untouchedFinishes) why = "it finishes untouched";
        else if (l.randomShare() > allowedRandomShare(l.number)) why = "too many random players finish it";
        if (why.empty()) continue;
        err << l.level << ": " << why << "\n";
        ++broken;
    }
    return faults.empty() && broken == 0 ? kExitOk : kExitContentFault;
}

// Folders are resolved before the kind of work is chosen, since both kinds need them. --difficulty
// comes first: when it is given, no scene is baked or checked.
int runBakeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BakeOptions o;
    if (!parseBakeOptions(args, o, err)) return kExitBadArguments;
    if (!resolveBakeFolders(o, err)) return kExitContentFault;
    if (!o.difficulty.empty()) return runDifficulty(o, out, err);
    return BakeRun(o, out, err).run();
}

}  // namespace quillo
