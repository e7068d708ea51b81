// Timed events of a `quillo sim --script` file. Each event kind ("call", pointer events,
// the escape key, UI drags...) is handled by whichever layer owns it, registered by name.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/json.h"

namespace quillo {

class World;

class ScriptEvents {
public:
    // `handler` performs one event; it raises ScriptError for a malformed event.
    using Handler = std::function<void(World& world, const Json& event)>;
    void on(std::string kind, Handler handler) { handlers_[std::move(kind)] = std::move(handler); }
    const Handler* find(const std::string& kind) const {
        auto it = handlers_.find(kind);
        return it == handlers_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Handler> handlers_;
};

struct ScriptError {
    std::string message;
};

}  // namespace quillo
