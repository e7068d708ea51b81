// `quillo bake`: builds the scenes that need authoring operations (ropes, menus) from their
// sources and writes them where the game prefers them; `--check` validates all content.
#include <cerrno>
#include <fstream>
#include <ostream>
#include <sstream>
#include <csignal>
#include <system_error>
#include <unistd.h>

#include "app/arguments.h"
#include "app/asset_checks.h"
#include "app/commands.h"
#include "app/content_rule_list.h"
#include "app/session.h"
#include "core/callback_list.h"
#include "core/scene_object.h"
#include "core/scene_writer.h"

namespace quillo {

namespace {

namespace fs = std::filesystem;

struct BakeOptions {
    bool check = false;
    std::optional<std::string> contentOption, assetsOption, outOption;
    fs::path content, assets, out;
};

struct BakeOperation {
    std::string type;
    std::string operation;
};

bool parseBakeOptions(const std::vector<std::string>& words, BakeOptions& o, std::ostream& err) {
    Arguments args(words);
    bool missing = false;
    auto content = args.take("--content", missing);
    auto assets = args.take("--assets", missing);
    auto out = args.take("--out", missing);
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
    return true;
}

// Folders named on the command line stand; the rest come from where the game is found.
bool resolveBakeFolders(BakeOptions& o, std::ostream& err) {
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

// "bakeOperations" of project.json: {"Kind": "Operation"} or {"Kind": ["Op1", "Op2"]}, run
// in the order written.
std::vector<BakeOperation> readBakeOperations(const Content& content, const Registry& registry,
                                              std::vector<ContentFault>& faults) {
    std::vector<BakeOperation> ops;
    const Json& project = content.projectSettings();
    if (!project.is_object() || !project.contains("bakeOperations")) return ops;
    const std::string file = (content.dir() / "project.json").string();
    const Json& listed = project["bakeOperations"];
    if (!listed.is_object()) {
        faults.push_back({file, "", "bakeOperations", "expected {\"Kind\": \"Operation\", ...}"});
        return ops;
    }
    for (auto& [type, value] : listed.items()) {
        std::vector<Json> names = value.is_array() ? std::vector<Json>(value.begin(), value.end()) : std::vector<Json>{value};
        const TypeInfo* info = registry.find(type);
        for (auto& name : names) {
            const std::string field = "bakeOperations." + type;
            if (!name.is_string()) {
                faults.push_back({file, "", field, "expected an operation name"});
            } else if (!info) {
                faults.push_back({file, "", field, "no kind named '" + type + "'"});
            } else if (!info->operation(name.get<std::string>())) {
                faults.push_back({file, "", field, type + " has no operation '" + name.get<std::string>() + "'"});
            } else {
                ops.push_back({type, name.get<std::string>()});
            }
        }
    }
    return ops;
}

// Every root of the loaded scene, persistent ones too: managers that make themselves
// persistent on creation still belong to the scene that holds them.
Json sceneDocument(World& world, const std::string& file, std::vector<ContentFault>& faults) {
    Json objects = Json::array();
    std::vector<ContentFault> found;
    for (auto* root : world.roots())
        if (!root->destroyPending()) objects.push_back(writeObject(world, *root, &found));
    for (auto& f : found) {
        f.file = file;
        faults.push_back(std::move(f));
    }
    return Json{{"objects", std::move(objects)}};
}

std::optional<std::string> readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BakeRun {
public:
    BakeRun(const BakeOptions& options, std::ostream& out, std::ostream& err)
        : o_(options), out_(out), err_(err),
          dataDir_(fs::temp_directory_path() / (kDataDirPrefix + std::to_string(::getpid()))) {
        removeLeftDataDirs();
    }
    ~BakeRun() {
        std::error_code ignored;
        fs::remove_all(dataDir_, ignored);
    }

    int run() {
        auto probe = openSession(false);
        if (!probe) return finish();
        ops_ = readBakeOperations(*probe->content, probe->registry, faults_);
        std::vector<std::string> scenes = probe->content->buildList();
        probe.reset();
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
            if (!fs::exists(o_.content / "scenes" / (name + ".json")))
                err_ << "quillo bake: warning: the build list names '" << name << "', which has no scene file\n";
            if (!bakeScene(name)) return 1;
        }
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
        for (fs::directory_iterator it(fs::temp_directory_path(ec), ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.rfind(kDataDirPrefix, 0) != 0) continue;
            const std::string digits = name.substr(std::string(kDataDirPrefix).size());
            auto pid = parseWhole(digits);
            if (!pid || *pid <= 0 || *pid > INT32_MAX) continue;
            if (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH) continue;  // still running
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }

    std::unique_ptr<Session> openSession(bool preferBuilt) {
        SessionOptions options;
        options.contentDir = o_.content;
        options.assetsDir = o_.assets;
        options.dataDir = dataDir_.string();
        options.echoLog = false;
        std::vector<ContentFault> faults;
        auto session = Session::open(options, faults);
        faults_.insert(faults_.end(), faults.begin(), faults.end());
        if (session) session->content->setBuiltScenesDir(preferBuilt ? o_.out : fs::path());
        return session;
    }

    // False only when a built scene cannot be written.
    bool bakeScene(const std::string& name) {
        auto session = openSession(false);
        if (!session || !session->content->hasScene(name)) return true;  // only scenes that exist
        const std::string source = session->content->sceneFile(name).string();
        World& world = *session->world;
        if (!world.loadSceneNow(name, &faults_)) return true;

        size_t logged = session->log.entries().size();
        int invoked = 0;
        for (const BakeOperation& op : ops_) {
            std::vector<Component*> targets;  // fixed first: operations make objects
            for (auto& object : world.objects())
                for (auto& c : object->components())
                    if (c->type() && c->type()->name == op.type) targets.push_back(c.get());
            for (Component* c : targets) {
                Ref<Component> alive(c);
                if (!alive) continue;
                invokeOperation(world, *c, op.operation, nullptr);
                ++invoked;
            }
        }
        const auto& entries = session->log.entries();
        for (size_t i = logged; i < entries.size(); ++i)
            if (entries[i].level == LogLevel::Error) faults_.push_back({source, "", "", entries[i].text});

        const fs::path built = o_.out / (name + ".json");
        const size_t faultsBefore = faults_.size();
        std::string text = invoked > 0 ? jsonText(sceneDocument(world, built.string(), faults_), 2) + "\n" : std::string();
        if (o_.check) {
            checkBuilt(name, built, text);
            return true;
        }
        if (faults_.size() > faultsBefore) return true;  // never written with values it cannot read back
        std::error_code ec;
        if (invoked == 0) {
            fs::remove(built, ec);  // nothing to bake: the game reads the source
            return true;
        }
        if (readText(built) == text) {
            ++unchanged_;
            return true;
        }
        std::ofstream file(built, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) {
            err_ << "quillo bake: cannot write " << built.string() << "\n";
            return false;
        }
        ++written_;
        return true;
    }

    // The built scene on disk must be what a bake makes now, and must pass every rule as the
    // game loads it.
    void checkBuilt(const std::string& name, const fs::path& built, const std::string& expected) {
        auto existing = readText(built);
        if (expected.empty() && existing)
            faults_.push_back({built.string(), "", "", "a built scene lies here though its source needs no baking; run quillo bake"});
        if (!expected.empty() && existing != expected)
            faults_.push_back({built.string(), "", "",
                               existing ? "the built scene is out of date with its source; run quillo bake"
                                        : "the built scene is missing; run quillo bake"});
        auto session = openSession(true);
        if (!session) return;
        if (!session->world->loadSceneNow(name, &faults_)) return;
        gameContentRules().check(*session->world, faults_);
        collectLocalisationKeys(*session->world, keysUsed_);
        ++checked_;
    }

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
    std::set<std::string> keysUsed_;
    int written_ = 0, unchanged_ = 0, checked_ = 0;
};

}  // namespace

int runBakeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BakeOptions o;
    if (!parseBakeOptions(args, o, err)) return kExitBadArguments;
    if (!resolveBakeFolders(o, err)) return kExitContentFault;
    return BakeRun(o, out, err).run();
}

}  // namespace quillo
