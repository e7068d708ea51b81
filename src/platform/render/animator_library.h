// The animator controllers of the content folder (content/animators/<name>.json), read on
// first use and shared by every animator naming them. A missing or broken controller is
// logged once; its animators stay still.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/log.h"
#include "platform/render/animator_controller.h"

namespace quillo {

class AnimatorLibrary {
public:
    AnimatorLibrary(std::filesystem::path animatorsDir, Log& log) : dir_(std::move(animatorsDir)), log_(log) {}

    const AnimatorController* get(const std::string& name);
    bool exists(const std::string& name) const;
    // Adds a controller made in code (tests, tools).
    const AnimatorController* add(AnimatorController controller);

private:
    std::filesystem::path dir_;
    Log& log_;
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;  // null: failed
};

}  // namespace quillo
