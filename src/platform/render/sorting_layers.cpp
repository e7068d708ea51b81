/*
 * Turns the project's list of layer names into ranks, a layer's rank being its index in the list.
 */
#include "platform/render/sorting_layers.h"

#include "core/json.h"

#include <algorithm>

namespace quillo {

SortingLayers SortingLayers::fromProject(const Json& project, std::string* error) {
    SortingLayers layers;
    if (!project.is_object() || !project.contains("sortingLayers")) return layers;
    const Json& list = project["sortingLayers"];
    std::vector<std::string> names;
    bool ok = list.is_array() && !list.empty();
    if (ok)
        for (auto& n : list) {
            // One bad entry rejects the whole list, including the names already read.
            if (!n.is_string() || n.get<std::string>().empty()) {
                ok = false;
                break;
            }
            names.push_back(n.get<std::string>());
        }
    if (!ok) {
        if (error) *error = "project settings: 'sortingLayers' must be a list of layer names";
        return layers;
    }
    // A list without "Default" gets it in front, which moves the others up: Background, Front
    // becomes Default 0, Background 1, Front 2.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    layers.names_ = std::move(names);
    return layers;
}

// A name listed twice answers with its first position.
int SortingLayers::indexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::defaultIndex() const { return std::max(0, indexOf("Default")); }

}  // namespace quillo
