/*
 * Reads one named member of a component as JSON and converts such references to and from scene
 * data. When one is loaded, the field name is stored at once, but the target is set only in the
 * callback given to the context.
 */
#include "core/property_ref.h"

#include "core/codec.h"
#include "core/contexts.h"
#include "core/json.h"
#include "core/scene_object.h"

namespace quillo {

bool PropertyRef::valid() const { return target && target->type() && target->type()->field(field); }

namespace {

// The field and the view of the component that declares it; a null field when there is none.
std::pair<const FieldInfo*, const void*> fieldOf(Component* c, const std::string& name) {
    if (!c || !c->type()) return {nullptr, nullptr};
    // Searches the component's own type before its bases, so a derived field hides a base field of
    // the same name. The field is returned with the matching view, because its accessors expect
    // the class that declares it.
    for (const TypeInfo* t = c->type(); t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == name) return {&f, t->self(c)};
    return {nullptr, nullptr};
}

}  // namespace

Json PropertyRef::read(const Registry& registry) const {
    auto [f, self] = fieldOf(target.get(), field);
    if (!f) return nullptr;
    WriteContext ctx(registry);
    return f->write(self, ctx);
}

bool PropertyRef::reads(const Registry& registry, const Json& value) const {
    auto [f, self] = fieldOf(target.get(), field);
    if (!f) return false;
    WriteContext ctx(registry);
    // Uses the field's own comparison where it has one, and otherwise builds the JSON and compares
    // that.
    return f->writesAs ? f->writesAs(self, value, ctx) : f->write(self, ctx) == value;
}

void Codec<PropertyRef>::read(const Json& v, PropertyRef& out, ReadContext& ctx) {
    if (v.is_null()) {  // an unused watch, as the writer leaves it
        out = {};
        return;
    }
    if (!v.is_object() || !v.contains("target") || !v.contains("field") || !v["field"].is_string())
        codec_detail::mismatch("{\"target\": {\"path\", \"type\"}, \"field\": \"name\"}", v);
    out.field = v["field"].get<std::string>();
    std::string field = out.field;
    // The callback writes through a reference to out, which must still be in place when it runs;
    // the name is captured as a copy.
    ctx.resolve(v["target"], refKindFor<Component>(), [&out, field](Object* target) {
        auto* c = dynamic_cast<Component*>(target);
        if (!c || !c->type() || !c->type()->field(field))
            throw FieldError{"the referenced component has no field '" + field + "'"};
        out.target = Ref<Component>(c);
    });
}

Json Codec<PropertyRef>::write(const PropertyRef& value, WriteContext& ctx) {
    // A named field without a target is still written, with a null target, so the name is kept.
    if (!value.target && value.field.empty()) return nullptr;
    return Json{{"target", ctx.refNode(value.target.get())}, {"field", value.field}};
}

}  // namespace quillo
