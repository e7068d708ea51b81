// Reading values against the live world: references resolve at once among its objects.
// Used for callback arguments, script calls and run-time field writes.
#pragma once

#include "core/contexts.h"

namespace quillo {

class World;

class WorldReadContext final : public ReadContext {
public:
    explicit WorldReadContext(World& world);
    void resolve(const Json& node, const RefKind& kind, std::function<void(Object*)> assign) override;
    int layerIndex(const std::string& name) override;

private:
    World& world_;
};

}  // namespace quillo
