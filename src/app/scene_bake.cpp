/*
 * Turns a scene's source into the expanded document the game loads. The operations are read from
 * the project settings, the scene is loaded and each operation is run on the components of its
 * kind, and the world is then written out as JSON. Faults gather in a list owned by the caller,
 * and a bake that adds to it writes no file. The session's content is switched to the sources for
 * the load and to the output folder afterwards, so the order of those calls matters.
 */
#include "app/scene_bake.h"

#include <fstream>

#include "app/session.h"
#include "core/callback_list.h"
#include "core/scene_object.h"
#include "core/scene_writer.h"

namespace quillo {

std::vector<BakeOperation> readBakeOperations(const Content& content, const Registry& registry,
                                              std::vector<ContentFault>& faults) {
    std::vector<BakeOperation> ops;
    const Json& project = content.projectSettings();
    // Having no such setting is not a fault; the scene is then baked without operations.
    if (!project.is_object() || !project.contains("bakeOperations")) return ops;
    const std::string file = (content.dir() / "project.json").string();
    const Json& listed = project["bakeOperations"];
    if (!listed.is_object()) {
        faults.push_back({file, "", "bakeOperations", "expected {\"Kind\": \"Operation\", ...}"});
        return ops;
    }
    for (auto& [type, value] : listed.items()) {
        // A single name is treated as a list of one, so {"Kind": "Op1"} and {"Kind": ["Op1"]} give
        // the same result. Two names give two operations.
        std::vector<Json> names = value.is_array() ? std::vector<Json>(value.begin(), value.end()) : std::vector<Json>{value};
        const TypeInfo* info = registry.find(type);
        // A bad entry adds a fault and is skipped while the rest are still checked, so one run
        // reports them all.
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

// Managers that make themselves persistent on creation still belong to the scene that holds them.
Json sceneDocument(World& world, const std::string& file, std::vector<ContentFault>& faults) {
    Json objects = Json::array();
    // Collected apart from the caller's list, so the file name is filled in on this scene's faults
    // and not on earlier ones.
    std::vector<ContentFault> found;
    for (auto* root : world.roots())
        if (!root->destroyPending()) objects.push_back(writeObject(world, *root, &found));
    for (auto& f : found) {
        f.file = file;
        faults.push_back(std::move(f));
    }
    return Json{{"objects", std::move(objects)}};
}

std::optional<std::string> bakeSceneText(Session& session, const std::string& name,
                                         const std::vector<BakeOperation>& ops, std::vector<ContentFault>& faults) {
    World& world = *session.world;
    if (!world.loadSceneNow(name, &faults)) return std::nullopt;
    const std::string source = session.content->sourceFile(name).string();
    // Marks where the log stands after the load, so just the lines written by the operations are
    // searched for errors below.
    size_t logged = session.log.entries().size();
    int invoked = 0;
    for (const BakeOperation& op : ops) {
        std::vector<Component*> targets;  // fixed first: operations make objects
        for (auto& object : world.objects())
            for (auto& c : object->components())
                if (c->type() && c->type()->name == op.type) targets.push_back(c.get());
        for (Component* c : targets) {
            // An operation on an earlier target may have removed this one. The Ref tells, where
            // the plain pointer would dangle.
            Ref<Component> alive(c);
            if (!alive) continue;
            invokeOperation(world, *c, op.operation, nullptr);
            ++invoked;
        }
    }
    const auto& entries = session.log.entries();
    for (size_t i = logged; i < entries.size(); ++i)
        if (entries[i].level == LogLevel::Error) faults.push_back({source, "", "", entries[i].text});
    // A level file is always written out: the game loads the expanded scene.
    const bool fromLevelFile = !session.content->levelFile(name).empty();
    // An empty text means the source can serve as it is, which is different from the nullopt of a
    // failed load.
    if (invoked == 0 && !fromLevelFile) return std::string();
    return jsonText(sceneDocument(world, source, faults), 2) + "\n";
}

// Success leaves the session reading from outDir. A failed load or a new fault returns before the
// folder is touched, so the result of an earlier bake stays there.
bool bakeLevelInto(Session& session, const std::string& name, const std::filesystem::path& outDir,
                   std::vector<ContentFault>& faults) {
    // Compared with the later size, so faults the caller already had do not fail this bake.
    size_t before = faults.size();
    // Without this the load could pick up the result of an earlier bake in place of the source,
    // and the operations would run on it a second time.
    session.content->setBuiltScenesDir({});
    auto ops = readBakeOperations(*session.content, session.registry, faults);
    auto text = bakeSceneText(session, name, ops, faults);
    if (!text || faults.size() > before) return false;
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    // The old result goes even when nothing new will be written, or it would be loaded in place of
    // the source that is meant to serve.
    std::filesystem::remove(outDir / (name + ".json"), ec);
    session.content->setBuiltScenesDir(outDir);
    if (text->empty()) return true;  // nothing to bake: the source serves
    std::ofstream file(outDir / (name + ".json"), std::ios::binary | std::ios::trunc);
    file << *text;
    // Closed before the test, because buffered text may fail to reach the disk at this point and
    // the stream then shows it.
    file.close();
    if (!file) {
        faults.push_back({(outDir / (name + ".json")).string(), "", "", "cannot write the baked level"});
        return false;
    }
    return true;
}

std::string levelNameOfFile(const std::filesystem::path& file) { return file.stem().string(); }

bool bakeLevelFile(const std::filesystem::path& contentDir, const std::filesystem::path& assetsDir,
                   const std::filesystem::path& file, const std::filesystem::path& outDir,
                   std::vector<ContentFault>& faults) {
    SessionOptions options;
    options.contentDir = contentDir;
    options.assetsDir = assetsDir;
    // The bake's settings store lies under the output folder, apart from the data folder that the
    // player's progress is kept in.
    options.dataDir = (outDir / "bake-data").string();
    options.echoLog = false;
    auto session = Session::open(options, faults);
    if (!session) return false;
    const std::string name = levelNameOfFile(file);
    // A negative index means the name is not in the build list, and the file is refused before it
    // is tied to a level.
    if (session->content->buildIndexOf(name) < 0) {
        faults.push_back({file.string(), "", "", "'" + name + "' is no scene of the build list: name the file after its level (Level7.json)"});
        return false;
    }
    // Set before the bake, since it makes the scene count as a level file: its text is then
    // written even when no operation ran.
    session->content->useLevelFile(name, file);
    return bakeLevelInto(*session, name, outDir, faults);
}

}  // namespace quillo
