// Callback lists: ordered entries, each a target (scene object or component), one of its
// registered operations and that operation's arguments. Scenes configure them; code may add
// entries at run time, once only where that matters.
#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "core/ref.h"
#include "core/registry.h"

namespace quillo {

class World;

struct CallbackEntry {
    Ref<Object> target;
    std::string operation;
    Json args = Json::array();
};

class CallbackList {
public:
    std::vector<CallbackEntry> entries;

    void add(Object& target, std::string operation, Json args = Json::array());
    // Adds the entry unless the same target and operation are already listed.
    bool addOnce(Object& target, const std::string& operation, Json args = Json::array());
    bool contains(const Object& target, const std::string& operation) const;
    void clear() { entries.clear(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    // Calls the entries as they stand now; entries added during the run wait for the next.
    // Entries whose target is gone are skipped.
    void run(World& world) const;
};

// Calls one operation by name on a scene object or component; false (with an error line in
// the world's log) when the operation is unknown or its arguments do not fit.
bool invokeOperation(World& world, Object& target, const std::string& operation, const Json& args);

template <>
struct Codec<CallbackList> {
    static std::string typeName() { return "callback list"; }
    static void read(const Json& v, CallbackList& out, ReadContext& ctx);
    static Json write(const CallbackList& value, WriteContext& ctx);
};

}  // namespace quillo
