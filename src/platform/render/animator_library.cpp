/*
 * Loads controllers by name and owns them, handing out plain pointers to the cached objects. get()
 * keeps failures in the same map as null entries, which exists() also consults.
 */
#include "platform/render/animator_library.h"

#include "core/content.h"
#include "core/json.h"
#include "platform/render/atlas_registry.h"

namespace quillo {

const AnimatorController* AnimatorLibrary::get(const std::string& name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second.get();
    // The null slot is made before anything can fail, so each early return below leaves it behind
    // and later calls neither read nor log again.
    auto& slot = controllers_[name];
    if (!isPlainResourcePath(name)) {
        log_.error("animator controller '" + name + "': not a resource name");
        return nullptr;
    }
    std::filesystem::path file = dir_ / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        log_.error("animator controller '" + name + "' is missing: no " + file.string());
        return nullptr;
    }
    ContentFault fault;
    auto table = readJsonFile(file, fault);
    if (!table) {
        log_.error("animator controller '" + name + "' is broken: " + fault.text());
        return nullptr;
    }
    std::string error;
    auto controller = parseAnimatorController(name, *table, error);
    if (!controller) {
        log_.error(file.string() + ": " + error);
        return nullptr;
    }
    slot = std::make_unique<AnimatorController>(std::move(*controller));
    return slot.get();
}

// For a name not asked for yet, this tests only that the file is there, not that it parses.
bool AnimatorLibrary::exists(const std::string& name) const {
    if (controllers_.count(name)) return controllers_.find(name)->second != nullptr;
    std::error_code ec;
    return isPlainResourcePath(name) && std::filesystem::exists(dir_ / (name + ".json"), ec);
}

// Replaces an entry of the same name, including a failed one, and destroys the controller it held.
const AnimatorController* AnimatorLibrary::add(AnimatorController controller) {
    auto& slot = controllers_[controller.name];
    slot = std::make_unique<AnimatorController>(std::move(controller));
    return slot.get();
}

}  // namespace quillo
