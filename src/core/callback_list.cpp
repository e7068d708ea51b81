/*
 * Keeps lists of named operation calls, checks them when content is read and carries them out at
 * run time. Reading works in two stages: the JSON shape is checked at once, while the target,
 * operation name, argument count and argument values are checked in the callback handed to
 * ctx.resolve. Running copies the entries and passes each live target to invokeOperation, which
 * finds the operation through the registry's type information and calls it on a pointer to the
 * declaring type. Misfits throw FieldError while reading, but become a log line and a false result
 * while running.
 */
#include "core/callback_list.h"

#include <algorithm>

#include "core/callback_entry.h"
#include "core/codec.h"
#include "core/world.h"
#include "core/world_context.h"

namespace quillo {

namespace {

// A component carries its own type, while a scene object's type comes from the registry. The
// result can be null, so callers test it before looking up an operation.
const TypeInfo* typeOfTarget(const Registry& registry, const Object& target) {
    if (auto* c = dynamic_cast<const Component*>(&target)) return c->type();
    if (dynamic_cast<const SceneObject*>(&target)) return registry.typeOf<SceneObject>();
    return nullptr;
}

// An operation works on a void pointer, so that pointer must be the view of the type that declares
// it; under C++ inheritance this address may differ from that of the Object base.
void* viewOf(const TypeInfo& declaring, Object& target) {
    return declaring.self ? declaring.self(&target) : nullptr;
}

// Reads an entry's arguments at load time; references among them are found when called.
class ArgumentCheck final : public ReadContext {
public:
    // Holds the outer context by reference, so the check must not outlive it. Asset and layer
    // names still go to that context.
    explicit ArgumentCheck(ReadContext& inner) : ReadContext(inner.registry()), inner_(inner) {}
    void resolve(const Json&, const RefKind&, std::function<void(Object*)>) override {}
    void checkAsset(std::string_view kind, const std::string& name) override { inner_.checkAsset(kind, name); }
    int layerIndex(const std::string& name) override { return inner_.layerIndex(name); }

private:
    ReadContext& inner_;
};

// Matches by address, not by name, so an operation of the same name elsewhere in the base chain is
// not mistaken for this one. The pointer must therefore come from the type's own lists, not from a
// copy.
const TypeInfo* declaringTypeOf(const TypeInfo& type, const OperationInfo* op) {
    for (const TypeInfo* t = &type; t; t = t->base)
        for (auto& candidate : t->operations)
            if (&candidate == op) return t;
    return nullptr;
}

}  // namespace

// These defaults are instantiated here because the vector's copying and destruction need
// CallbackEntry complete, and the header only declares it.
CallbackList::CallbackList() = default;
CallbackList::CallbackList(const CallbackList&) = default;
CallbackList::CallbackList(CallbackList&&) noexcept = default;
CallbackList& CallbackList::operator=(const CallbackList&) = default;
CallbackList& CallbackList::operator=(CallbackList&&) noexcept = default;
CallbackList::~CallbackList() = default;

void CallbackList::clear() { entries.clear(); }
size_t CallbackList::size() const { return entries.size(); }
bool CallbackList::empty() const { return entries.empty(); }

void CallbackList::add(Object& target, std::string operation) { add(target, std::move(operation), Json::array()); }

bool CallbackList::addOnce(Object& target, const std::string& operation) {
    return addOnce(target, operation, Json::array());
}

// The operation name is not checked here; an unknown one shows up as a log line when the list
// runs.
void CallbackList::add(Object& target, std::string operation, Json args) {
    entries.push_back({Ref<Object>(&target), std::move(operation), std::move(args)});
}

// Arguments play no part in the comparison: after adding "Show" with [1], adding "Show" with [2]
// on the same target returns false and [1] stays.
bool CallbackList::addOnce(Object& target, const std::string& operation, Json args) {
    if (contains(target, operation)) return false;
    add(target, operation, std::move(args));
    return true;
}

bool CallbackList::contains(const Object& target, const std::string& operation) const {
    for (auto& e : entries)
        if (e.target.get() == &target && e.operation == operation) return true;
    return false;
}

void CallbackList::run(World& world) const {
    // From here on the loop touches only the copy, so an operation may add to or clear this list
    // without disturbing the run; entries cleared meanwhile are still called.
    std::vector<CallbackEntry> snapshot = entries;
    // The target is looked up just before its call, so one destroyed by an earlier entry is
    // skipped. The returned bool is ignored: a failed entry does not stop those after it.
    for (auto& e : snapshot)
        if (Object* target = e.target.get()) invokeOperation(world, *target, e.operation, e.args);
}

bool invokeOperation(World& world, Object& target, const std::string& operation, const Json& args) {
    const TypeInfo* type = typeOfTarget(world.registry(), target);
    const OperationInfo* op = type ? type->operation(operation) : nullptr;
    if (!op) {
        world.log().error("No operation '" + operation + "' on " + (type ? type->name : std::string("this object")));
        return false;
    }
    const TypeInfo* declaring = declaringTypeOf(*type, op);
    void* self = declaring ? viewOf(*declaring, target) : nullptr;
    // This exit writes no log line.
    if (!self) return false;
    // A list gives one argument per item, null gives none, and a lone value counts as a single
    // argument, so 5 is passed as [5].
    std::vector<Json> list;
    if (args.is_array())
        for (auto& a : args) list.push_back(a);
    else if (!args.is_null())
        list.push_back(args);
    // Only FieldError, which codecs throw for a value that does not fit, is turned into a log
    // line; other exceptions reach the caller.
    try {
        WorldReadContext ctx(world);
        op->call(self, list, ctx);
    } catch (FieldError& e) {
        world.log().error("Call of " + type->name + "." + operation + " failed: " + e.message);
        return false;
    }
    return true;
}

void Codec<CallbackList>::read(const Json& v, CallbackList& out, ReadContext& ctx) {
    if (!v.is_array()) codec_detail::mismatch("a list of callback entries", v);
    out.entries.clear();
    // Sized before the loop because the callbacks below hold references to the elements, which
    // later growth would move.
    out.entries.resize(v.size());
    // Any object or component may be a target, so this kind narrows nothing; the callback decides
    // by looking for the operation.
    RefKind anything;
    anything.wantsObject = true;
    anything.pickDefault = [](SceneObject& o) -> Object* { return &o; };
    anything.accepts = [](Object*) { return true; };
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& item = v[i];
        std::string at = "entry " + std::to_string(i) + ": ";
        if (!item.is_object() || !item.contains("target") || !item.contains("operation") ||
            !item["operation"].is_string())
            throw FieldError{at + "expected {\"target\": ..., \"operation\": \"Name\", \"args\": [...]}"};
        // Unknown keys are refused so that a misspelt "args" cannot quietly leave the entry
        // without arguments.
        for (auto& key : item.items())
            if (key.key() != "target" && key.key() != "operation" && key.key() != "args")
                throw FieldError{at + "unknown key '" + key.key() + "'"};
        CallbackEntry& entry = out.entries[i];
        entry.operation = item["operation"].get<std::string>();
        // Leaving out "args" means no arguments, but an explicit null is refused by the next
        // check.
        entry.args = item.contains("args") ? item["args"] : Json::array();
        if (!entry.args.is_array()) throw FieldError{at + "\"args\" must be a list"};
        const Registry& registry = ctx.registry();
        std::string operation = entry.operation;
        size_t argCount = entry.args.size();
        // The callback may run after this function returns, so the texts and the count are
        // captured by value. The entry, registry and context are captured by reference and must
        // still exist then.
        ctx.resolve(item["target"], anything, [&entry, &registry, &ctx, operation, argCount, at](Object* target) {
            if (!target) throw FieldError{at + "the target is missing"};
            const TypeInfo* type = typeOfTarget(registry, *target);
            const OperationInfo* op = type ? type->operation(operation) : nullptr;
            if (!op)
                throw FieldError{at + "no operation '" + operation + "' on " + (type ? type->name : std::string("target"))};
            // Placeholders count as arguments: ["$value"] fits an operation with one parameter.
            if (op->parameterTypes.size() != argCount)
                throw FieldError{at + "'" + operation + "' takes " + std::to_string(op->parameterTypes.size()) +
                                 " argument(s), " + std::to_string(argCount) + " given"};
            // "$value" and the like are filled in by the widget that runs the list
            bool placeholders = std::any_of(entry.args.begin(), entry.args.end(), [](const Json& a) {
                return a.is_string() && !a.get<std::string>().empty() && a.get<std::string>()[0] == '$';
            });
            // A single placeholder turns off the value check for the whole entry: with ["$value",
            // 3] the 3 is not checked until the call.
            if (op->checkArgs && !placeholders) {
                ArgumentCheck check(ctx);
                std::vector<Json> list(entry.args.begin(), entry.args.end());
                try {
                    op->checkArgs(list, check);
                } catch (FieldError& e) {
                    throw FieldError{at + "arguments of '" + operation + "': " + e.message};
                }
            }
            // Set last, so an entry that fails a check keeps an empty target.
            entry.target = Ref<Object>(target);
        });
    }
}

Json Codec<CallbackList>::write(const CallbackList& value, WriteContext& ctx) {
    Json out = Json::array();
    // An entry whose target is gone is still written, with refNode given null, so the order and
    // number of entries are kept.
    for (auto& e : value.entries)
        out.push_back(Json{{"target", ctx.refNode(e.target.get())}, {"operation", e.operation}, {"args", e.args}});
    return out;
}

}  // namespace quillo
