// Answers whether a named asset exists, so content checks can report dangling asset names.
// The platform provides one as a world service; without it asset names are not checked.
#pragma once

#include <string>
#include <string_view>

namespace quillo {

class AssetCatalog {
public:
    virtual ~AssetCatalog() = default;
    virtual bool has(std::string_view kind, const std::string& name) const = 0;
};

}  // namespace quillo
