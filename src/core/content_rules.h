// Rules level authors' content must follow beyond what the scene reader checks (every rope
// has its links, `ToysCount` at least 1, level names matching the menu's...). Each subsystem
// adds its rules; `quillo bake --check` runs them on every scene of the build list, loaded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/content_fault.h"

namespace quillo {

class World;

// Looks at the loaded scene and appends a fault (file, object path, field, message) for
// every breach.
using ContentRule = std::function<void(World& world, std::vector<ContentFault>& faults)>;

class ContentRules {
public:
    void add(std::string name, ContentRule rule) { rules_.push_back({std::move(name), std::move(rule)}); }
    void check(World& world, std::vector<ContentFault>& faults) const {
        for (auto& r : rules_) r.rule(world, faults);
    }
    size_t size() const { return rules_.size(); }

private:
    struct Entry {
        std::string name;
        ContentRule rule;
    };
    std::vector<Entry> rules_;
};

}  // namespace quillo
