/*
 * Turns live objects back into JSON, taking each object's own values first, then its components,
 * then its children, with one SceneWriteContext carried through the recursion. Defaults are left
 * out: active, enabled, layer 0, zero position and rotation, scale 1, and empty lists. Values that
 * cannot be written are reported to the context's fault list; writeScene passes none, so there
 * they go unreported.
 */
#include "core/scene_writer.h"

#include <cmath>

#include "core/contexts.h"
#include "core/world.h"

namespace quillo {

namespace {

class SceneWriteContext final : public WriteContext {
public:
    SceneWriteContext(World& world, std::vector<ContentFault>* faults)
        : WriteContext(world.registry()), faults(faults), world_(world) {}
    // Throwing abandons just the field being written: writeComponent catches the error per field
    // and goes on with the next.
    Json notFinite() override { throw FieldError{"the value is not a finite number, which a scene cannot hold"}; }
    std::vector<ContentFault>* faults;
    std::string layerName(int index) override {
        const auto& names = world_.content().layerNames();
        const std::string& name = names[static_cast<size_t>(index)];
        return name.empty() ? std::to_string(index) : name;
    }

private:
    World& world_;
};

Json writeComponent(const Component& c, SceneWriteContext& ctx) {
    Json out = Json::object();
    out["type"] = c.type()->name;
    if (!c.enabled()) out["enabled"] = false;
    c.type()->forEachField([&](const TypeInfo& declaring, const FieldInfo& f) {
        if (!f.stored) return;
        // A field may be declared by a base class, and its accessors expect a pointer to exactly
        // that class, so the declaring type does the conversion. The cast drops const only for
        // this step; write takes the pointer as const again.
        const void* self = declaring.self(const_cast<Component*>(&c));
        try {
            out[f.name] = f.write(self, ctx);
        } catch (FieldError& e) {
            out[f.name] = nullptr;
            if (ctx.faults) ctx.faults->push_back({"", c.sceneObject().path(), c.type()->name + "." + f.name, e.message});
        }
    });
    return out;
}

Json writeObjectWith(const SceneObject& o, SceneWriteContext& ctx) {
    Json out = Json::object();
    out["name"] = o.name();
    if (!o.activeSelf()) out["active"] = false;
    if (o.layer() != 0) {
        std::string layer = ctx.layerName(o.layer());
        // layerName gives the digits for a layer without a name, so equal text means nameless:
        // such a layer 8 is written as the number 8, a named one as its string.
        out["layer"] = layer == std::to_string(o.layer()) ? Json(o.layer()) : Json(layer);
    }
    const Transform& t = o.transform();
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    auto finite = [&](const char* field, std::initializer_list<float> values) {
        for (float v : values)
            if (!std::isfinite(v) && ctx.faults) {
                ctx.faults->push_back({"", o.path(), field, "the value is not a finite number, which a scene cannot hold"});
                // Leaves at the first bad number, so a position with two of them is listed once.
                return;
            }
    };
    finite("position", {p.x, p.y, p.z});
    finite("rotation", {t.localRotation()});
    finite("scale", {s.x, s.y});
    if (p.x != 0 || p.y != 0 || p.z != 0) out["position"] = Json::array({p.x, p.y, p.z});
    if (t.localRotation() != 0) out["rotation"] = t.localRotation();
    if (s.x != 1 || s.y != 1) out["scale"] = Json::array({s.x, s.y});
    Json comps = Json::array();
    for (auto& c : o.components())
        if (c->type()) comps.push_back(writeComponent(*c, ctx));
    if (!comps.empty()) out["components"] = std::move(comps);
    Json children = Json::array();
    for (auto* child : t.children()) children.push_back(writeObjectWith(*child, ctx));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

}  // namespace

Json writeObject(World& world, const SceneObject& object, std::vector<ContentFault>* faults) {
    SceneWriteContext ctx(world, faults);
    return writeObjectWith(object, ctx);
}

Json writeScene(World& world) {
    SceneWriteContext ctx(world, nullptr);
    Json objects = Json::array();
    for (auto* root : world.roots())
        if (!root->persistent() && !root->destroyPending()) objects.push_back(writeObjectWith(*root, ctx));
    return Json{{"objects", std::move(objects)}};
}

}  // namespace quillo
