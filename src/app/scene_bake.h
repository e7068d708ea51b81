// Baking one scene: load it from its source (a level file comes expanded), run the authoring
// operations that project.json lists (ropes laid, menus built) and write it as it then stands.
// `quillo bake` does this for the build list; the authoring loop for the level it plays.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/content.h"
#include "core/json.h"

namespace quillo {

class Registry;
class Session;
class World;

struct BakeOperation {
    std::string type;
    std::string operation;
};

// "bakeOperations" of project.json: {"Kind": "Operation"} or {"Kind": ["Op1", "Op2"]}, run
// in the order written.
std::vector<BakeOperation> readBakeOperations(const Content& content, const Registry& registry,
                                              std::vector<ContentFault>& faults);

// Every root of the loaded scene, persistent ones too; values it cannot write (not finite)
// are faults of `file`.
Json sceneDocument(World& world, const std::string& file, std::vector<ContentFault>& faults);

// Loads `name` into the session's world from its source and bakes it. The text is empty when
// the scene needs no baking (no operation ran and it is no level file); nullopt when it could
// not be loaded. Error lines an operation logs are faults of the scene.
std::optional<std::string> bakeSceneText(Session& session, const std::string& name,
                                         const std::vector<BakeOperation>& ops, std::vector<ContentFault>& faults);

// Bakes one level into `outDir` (made if needed) and points the session's content at it, so
// the session plays the level as the game would. False with faults when it cannot.
bool bakeLevelInto(Session& session, const std::string& name, const std::filesystem::path& outDir,
                   std::vector<ContentFault>& faults);

// The level a level file is: its file name ("Level7.json" is the level Level7).
std::string levelNameOfFile(const std::filesystem::path& file);

// Bakes the level file `file` in a session of its own (content from `contentDir`) into
// `outDir`. False with faults when it cannot.
bool bakeLevelFile(const std::filesystem::path& contentDir, const std::filesystem::path& assetsDir,
                   const std::filesystem::path& file, const std::filesystem::path& outDir,
                   std::vector<ContentFault>& faults);

}  // namespace quillo
