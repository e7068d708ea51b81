/*
 * Looks up names, fields and operations of registered kinds, following the chain of bases, and
 * hands out kind ids from one atomic counter shared by all callers.
 */
#include "core/type_info.h"

#include <atomic>

#include "core/kind_id.h"

namespace quillo {

int nextKindId() {
    static std::atomic<int> next{0};
    return next++;
}

const std::string* EnumInfo::nameOf(int value) const {
    // Bound by reference, so the returned pointer leads into values itself; with two names for one
    // number the first listed wins.
    for (auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

const int* EnumInfo::valueOf(std::string_view name) const {
    for (auto& [n, v] : values)
        if (n == name) return &v;
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    // Starts at the most derived type, so its field hides a base's field of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view opName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& op : t->operations)
            if (op.name == opName) return &op;
    return nullptr;
}

void TypeInfo::forEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const {
    // Base fields come first, each passed with the type that declares it, so the caller can
    // convert the object accordingly.
    if (base) base->forEachField(fn);
    for (auto& f : fields) fn(*this, f);
}

}  // namespace quillo
