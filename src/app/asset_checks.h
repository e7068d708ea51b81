// What `quillo bake --check` checks beyond the scenes themselves: the files they draw and
// play from. Every atlas sheet decodes at the size its table gives, every sound file is
// whole, every animator and localisation file reads, and every localisation key a scene
// uses has a text in each language.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/content_fault.h"

namespace quillo {

class World;

void checkAtlases(const std::filesystem::path& assetsDir, std::vector<ContentFault>& faults);
void checkSounds(const std::filesystem::path& assetsDir, std::vector<ContentFault>& faults);
void checkAnimators(const std::filesystem::path& contentDir, std::vector<ContentFault>& faults);
// `keysUsed`: localisation keys of the loaded scenes' labels.
void checkLocalisation(const std::filesystem::path& contentDir, const std::set<std::string>& keysUsed,
                       std::vector<ContentFault>& faults);

// The localisation keys of every label of the loaded scene.
void collectLocalisationKeys(World& world, std::set<std::string>& keys);

}  // namespace quillo
