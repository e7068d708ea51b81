#include "core/property_ref.h"

#include "core/scene_object.h"

namespace quillo {

bool PropertyRef::valid() const { return target && target->type() && target->type()->field(field); }

Json PropertyRef::read(const Registry& registry) const {
    Component* c = target.get();
    if (!c || !c->type()) return nullptr;
    for (const TypeInfo* t = c->type(); t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == field) {
                WriteContext ctx(registry);
                return f.write(t->self(c), ctx);
            }
    return nullptr;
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
    ctx.resolve(v["target"], refKindFor<Component>(), [&out, field](Object* target) {
        auto* c = dynamic_cast<Component*>(target);
        if (!c || !c->type() || !c->type()->field(field))
            throw FieldError{"the referenced component has no field '" + field + "'"};
        out.target = Ref<Component>(c);
    });
}

Json Codec<PropertyRef>::write(const PropertyRef& value, WriteContext& ctx) {
    if (!value.target && value.field.empty()) return nullptr;
    return Json{{"target", ctx.refNode(value.target.get())}, {"field", value.field}};
}

}  // namespace quillo
