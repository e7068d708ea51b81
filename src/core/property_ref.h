// A reference to one field or property of a component, read as a JSON value; lets content
// watch a member (a flag, an enumeration) without code knowing it.
#pragma once

#include <string>

#include "core/json_fwd.h"
#include "core/ref.h"
#include "core/type_info.h"

namespace quillo {

class Component;
class Registry;

struct PropertyRef {
    Ref<Component> target;
    std::string field;

    bool valid() const;
    // The current value, or null when the target is gone.
    Json read(const Registry& registry) const;
    // Whether read() would give `value`, without building it; false when the target is gone.
    bool reads(const Registry& registry, const Json& value) const;
};

template <>
struct Codec<PropertyRef> {
    static std::string typeName() { return "property reference"; }
    static void read(const Json& v, PropertyRef& out, ReadContext& ctx);
    static Json write(const PropertyRef& value, WriteContext& ctx);
};

}  // namespace quillo
