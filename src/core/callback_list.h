// Callback lists: ordered entries, each a target (scene object or component), one of its
// registered operations and that operation's arguments. Scenes configure them; code may add
// entries at run time, once only where that matters.
#pragma once

#include <string>
#include <vector>

#include "core/json_fwd.h"
#include "core/ref.h"
#include "core/type_info.h"

namespace quillo {

class World;
struct CallbackEntry;  // core/callback_entry.h

// Its members are defined out of line, so that the many widgets holding a list need not
// read the JSON header for the entries' arguments.
class CallbackList {
public:
    CallbackList();
    CallbackList(const CallbackList&);
    CallbackList(CallbackList&&) noexcept;
    CallbackList& operator=(const CallbackList&);
    CallbackList& operator=(CallbackList&&) noexcept;
    ~CallbackList();

    std::vector<CallbackEntry> entries;

    // With no arguments.
    void add(Object& target, std::string operation);
    void add(Object& target, std::string operation, Json args);
    // Adds the entry unless the same target and operation are already listed.
    bool addOnce(Object& target, const std::string& operation);
    bool addOnce(Object& target, const std::string& operation, Json args);
    bool contains(const Object& target, const std::string& operation) const;
    void clear();
    size_t size() const;
    bool empty() const;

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
