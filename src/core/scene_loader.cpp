/*
 * Builds scene objects from JSON into a staged result that holds the objects together with a list
 * of faults, so one pass can report many mistakes. Nodes are built depth first, with templates
 * expanded in place and component fields read through the type registry. References met on the way
 * are queued and resolved once every object exists, and the finished objects are then checked
 * against the world limits and by their own components. The three steps must run in that order,
 * and the builder's current location ties queued references and faults to their field.
 */
#include "core/scene_loader.h"

#include <cstdio>
#include <map>
#include <unordered_map>

#include "core/asset_catalog.h"
#include "core/behaviour.h"
#include "core/codec.h"
#include "core/contexts.h"
#include "core/world.h"
#include "core/world_limits.h"

namespace quillo {

namespace {

// Counts template expansions, not object levels: children written out plainly keep the depth of
// their parent node.
constexpr int kMaxTemplateDepth = 16;

const std::vector<std::string> kObjectKeys = {"name", "active", "layer", "position", "rotation",
                                              "scale", "components", "children"};
// An instance has "overrides" in place of "components", so a component list written directly on an
// instance is reported as an unknown key.
const std::vector<std::string> kInstanceKeys = {"template", "name", "active", "layer", "position",
                                                "rotation", "scale", "overrides", "children"};
// No "children" here: an override changes objects the template has, while new children go on the
// instance node itself.
const std::vector<std::string> kOverrideKeys = {"name", "active", "layer", "position", "rotation",
                                                "scale", "components"};

bool allowed(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Where the nodes being read come from: their file and the object relative paths start at.
struct Scope {
    std::string file;
    SceneObject* base = nullptr;  // template instance root; null for the scene itself
};

// Serves one build. It is also the context handed to the field codecs, which call back into
// resolve, checkAsset and layerIndex while a value is being read.
class SceneBuilder final : public ReadContext {
public:
    SceneBuilder(World& world) : ReadContext(world.registry()), world_(world) {}

    // Owns all objects in one flat list, children as well as roots; the hierarchy lives in the
    // transforms. The caller moves it out once the build is over.
    StagedScene staged;

    // A document without an "objects" list ends the build with one fault and no objects. An
    // unknown top-level key is only reported, and building goes on.
    void buildRoots(const Json& document, const std::string& file) {
        Scope scope{file, nullptr};
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
            fault(scope.file, "", "objects", "expected an object with a list \"objects\"");
            return;
        }
        for (auto& key : document.items())
            if (key.key() != "objects" && key.key() != "comment")
                fault(scope.file, "", key.key(), "unknown top-level key");
        for (auto& node : document["objects"]) build(node, nullptr, scope, 0);
        // Waits until all roots are built, so a reference may point to an object that comes later
        // in the document.
        resolveAll();
        // Runs after the references are assigned, so that each component is checked with them in
        // place.
        checkStaged();
    }

    void buildTemplateRoot(const std::string& name) {
        Scope scope{world_.content().templateFile(name).string(), nullptr};
        // Wrapping the name in an instance node sends a lone template down the same path as one
        // placed in a scene, with the same name check, file loading and reference base.
        Json node = Json{{"template", name}};
        build(node, nullptr, scope, 0);
        resolveAll();
        checkStaged();
    }

    // --- ReadContext ----------------------------------------------------------------------
    void resolve(const Json& node, const RefKind& kind, std::function<void(Object*)> assign) override {
        // Only queues the reference, because its target may not be built yet. The node is copied
        // since it can belong to a template copy that is gone by the time resolveAll runs, and
        // current_ is copied because the next field overwrites it.
        fixups_.push_back({node, kind, std::move(assign), current_});
    }

    void checkAsset(std::string_view kind, const std::string& name) override {
        // Without a catalogue among the services, asset names are accepted unchecked.
        auto* catalog = world_.services().find<AssetCatalog>();
        if (catalog && !catalog->has(kind, name))
            throw FieldError{"no " + std::string(kind) + " asset named '" + name + "'"};
    }

    int layerIndex(const std::string& name) override {
        int index = world_.content().layerIndex(name);
        // Thrown rather than recorded, because only the code that reads the value knows which
        // field to blame; it catches the error and files the fault.
        if (index < 0) throw FieldError{"unknown layer '" + name + "'"};
        return index;
    }

private:
    // Enough to report a fault after reading has moved on, and to resolve a relative path from the
    // object where it was written.
    struct Where {
        std::string file;
        SceneObject* object = nullptr;
        std::string field;
        SceneObject* base = nullptr;
    };
    // A reference waiting for its target; assign stores the object found into the field.
    struct Fixup {
        Json node;
        RefKind kind;
        std::function<void(Object*)> assign;
        Where where;
    };

    void fault(const std::string& file, const std::string& path, const std::string& field, const std::string& msg) {
        staged.faults.push_back({file, path, field, msg});
    }
    // The object's path is worked out when the fault is raised, and is empty when no object is
    // set.
    void fault(const Where& w, const std::string& msg) {
        fault(w.file, w.object ? w.object->path() : "", w.field, msg);
    }

    // Returns the parsed template from the cache or reads it on first use; null means a fault has
    // been recorded. A failed load is not cached, so each further use tries and reports again.
    const Json* loadTemplate(const std::string& name, const Scope& scope, SceneObject* parent) {
        auto it = templates_.find(name);
        if (it != templates_.end()) return &it->second;
        // A template is named by a plain name: separators and ".." are refused before anything is
        // read.
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.find("..") != std::string::npos) {
            fault(scope.file, parent ? parent->path() : "", "template", "bad template name '" + name + "'");
            return nullptr;
        }
        ContentFault f;
        auto json = readJsonFile(world_.content().templateFile(name), f);
        if (!json) {
            // Replaces the field set by the reader, so the fault names the template that was asked
            // for.
            f.field = "template '" + name + "'";
            staged.faults.push_back(f);
            return nullptr;
        }
        // Map entries do not move when others are inserted, so the returned pointer outlasts later
        // loads.
        return &templates_.emplace(name, std::move(*json)).first->second;
    }

    SceneObject* newObject(const std::string& name, SceneObject* parent) {
        auto owned = std::make_unique<SceneObject>(world_, name);
        // The raw pointer stays good after the move below, since only ownership changes hands and
        // not the object's address.
        SceneObject* obj = owned.get();
        if (parent) obj->transform().setParent(parent, false);
        staged.objects.push_back(std::move(owned));
        return obj;
    }

    // `templateRoot`: this object is the root of a template instance, so relative references
    // in its subtree start at it.
    SceneObject* build(const Json& node, SceneObject* parent, const Scope& scope, int depth, bool templateRoot = false) {
        // Until the object exists, faults are filed under its parent's path, which is empty for a
        // root.
        std::string where = parent ? parent->path() : "";
        if (!node.is_object()) {
            fault(scope.file, where, "", "expected an object description");
            return nullptr;
        }
        // Tested before the template branch, so instances obey the limit too. With a limit of N, a
        // parent at depth N - 2 may still have children and one at N - 1 may not; the refused node
        // is dropped with its whole subtree.
        if (parent && parent->transform().depth() + 1 >= kMaxObjectDepth) {
            fault(scope.file, where, "children", "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            return nullptr;
        }
        // The presence of "template" alone decides which form the node has and which set of keys
        // it may use.
        if (node.contains("template")) return buildInstance(node, parent, scope, depth, templateRoot);

        for (auto& item : node.items())
            if (!allowed(kObjectKeys, item.key())) fault(scope.file, where, item.key(), "unknown key of an object");
        // Stays in use when the name is missing, empty or not a string; a bad name is reported but
        // the object is still built.
        std::string name = "Object";
        if (node.contains("name")) {
            if (node["name"].is_string() && !node["name"].get<std::string>().empty()) name = node["name"];
            else fault(scope.file, where, "name", "expected a non-empty string");
        }
        SceneObject* obj = newObject(name, parent);
        // For an object from a template this is the template's file, which checkStaged later names
        // in its faults.
        objectFile_[obj] = scope.file;
        Scope local = scope;
        // Must be set before the components are read, because each queued reference copies the
        // base from this scope. The children inherit it as well.
        if (templateRoot) local.base = obj;
        applyObjectProperties(node, *obj, local);

        if (node.contains("components")) {
            const Json& comps = node["components"];
            if (!comps.is_array()) fault(local.file, obj->path(), "components", "expected a list");
            else
                for (auto& c : comps) addComponent(c, *obj, local);
        }
        buildChildren(node, *obj, local, depth);
        return obj;
    }

    // Builds the template's own tree first and then lays the instance's values over it, so the
    // instance wins. When the template cannot be built the result is null, and the instance's
    // overrides and children are skipped.
    SceneObject* buildInstance(const Json& node, SceneObject* parent, const Scope& scope, int depth, bool templateRoot) {
        std::string where = parent ? parent->path() : "";
        if (!node["template"].is_string()) {
            fault(scope.file, where, "template", "expected a template name");
            return nullptr;
        }
        std::string name = node["template"];
        for (auto& item : node.items())
            if (!allowed(kInstanceKeys, item.key()))
                fault(scope.file, where, item.key(), "unknown key of a template instance");
        // A scene node starts at depth 0 and each expansion adds one, so depths 0 to 15 expand and
        // 16 is refused. The object depth limit cannot replace this: a template whose root is an
        // instance of itself would recurse without ever adding an object.
        if (depth >= kMaxTemplateDepth) {
            fault(scope.file, where, "template", "templates nest too deep (a template that uses itself?)");
            return nullptr;
        }
        const Json* tmpl = loadTemplate(name, scope, parent);
        if (!tmpl) return nullptr;
        // The base is left null here because the build of the root fills it in. Faults inside the
        // template carry the template's file.
        Scope inner{world_.content().templateFile(name).string(), nullptr};
        Json rootSpec = *tmpl;  // copied: building may load further templates into the cache
        SceneObject* root = build(rootSpec, parent, inner, depth + 1, true);
        if (!root) return nullptr;
        Scope local = scope;
        // Only when this instance is itself the root of an outer template do references written on
        // it start at this root. Otherwise they keep the base of the surrounding scope, which for
        // a scene means its root objects.
        if (templateRoot) local.base = root;
        return finishInstance(node, *root, local, depth);
    }

    // Applies the instance node in a fixed order: name, properties, overrides, then added
    // children.
    SceneObject* finishInstance(const Json& node, SceneObject& root, const Scope& scope, int depth) {
        if (node.contains("name")) {
            if (node["name"].is_string()) root.setName(node["name"]);
            else fault(scope.file, root.path(), "name", "expected a string");
        }
        applyObjectProperties(node, root, scope);
        if (node.contains("overrides")) {
            const Json& ov = node["overrides"];
            if (!ov.is_object()) fault(scope.file, root.path(), "overrides", "expected an object keyed by child path");
            else
                for (auto& item : ov.items()) applyOverride(item.key(), item.value(), root, scope);
        }
        // Comes after the overrides, so that override paths find only what the template supplied
        // and not children added by this instance.
        buildChildren(node, root, scope, depth);
        return &root;
    }

    // Changes one object inside the instance, found by its path from the instance root. A path
    // that leads nowhere is a fault, and the other overrides still apply.
    void applyOverride(const std::string& relPath, const Json& ov, SceneObject& root, const Scope& scope) {
        SceneObject* target = root.findChild(relPath);
        if (!target) {
            fault(scope.file, root.path(), "overrides", "the template has no object at '" + relPath + "'");
            return;
        }
        if (!ov.is_object()) {
            fault(scope.file, target->path(), "overrides", "expected an object");
            return;
        }
        for (auto& item : ov.items())
            if (!allowed(kOverrideKeys, item.key())) fault(scope.file, target->path(), item.key(), "cannot be overridden");
        if (ov.contains("name") && ov["name"].is_string()) target->setName(ov["name"]);
        applyObjectProperties(ov, *target, scope);
        if (!ov.contains("components")) return;
        // Keyed by type name here, unlike the list in an object description, since an override can
        // only alter components that are already there.
        const Json& comps = ov["components"];
        if (!comps.is_object()) {
            fault(scope.file, target->path(), "components", "expected an object keyed by component type");
            return;
        }
        for (auto& item : comps.items()) {
            Component* c = nullptr;
            // Takes the first component whose own type name matches exactly. A base type's name
            // does not match, and a second component of the same type cannot be reached this way.
            for (auto& owned : target->components())
                if (owned->type() && owned->type()->name == item.key()) {
                    c = owned.get();
                    break;
                }
            if (!c) {
                fault(scope.file, target->path(), item.key(), "no component of this type to override");
                continue;
            }
            // With skipType false, a "type" key is treated like any other field, since the
            // component's type is already given by the key above.
            readFields(item.value(), *c, *c->type(), scope, false);
        }
    }

    void buildChildren(const Json& node, SceneObject& obj, const Scope& scope, int depth) {
        if (!node.contains("children")) return;
        const Json& children = node["children"];
        if (!children.is_array()) {
            fault(scope.file, obj.path(), "children", "expected a list");
            return;
        }
        // The depth is passed on unchanged because only templates add to it. The result is
        // ignored: a child that fails has recorded its fault, and its siblings are still built.
        for (auto& c : children) build(c, &obj, scope, depth);
    }

    // Shared by plain objects, instances and overrides. A missing key leaves the present value
    // alone, which is how an instance keeps what its template set.
    void applyObjectProperties(const Json& node, SceneObject& obj, const Scope& scope) {
        // Runs one setter if its key is present and turns a FieldError into a fault under that
        // key, so one bad property does not stop the rest. Each setter checks before it stores, so
        // a refused value leaves the old one.
        auto number = [&](const char* key, auto apply) {
            if (!node.contains(key)) return;
            try {
                apply(node[key]);
            } catch (FieldError& e) {
                fault(scope.file, obj.path(), key, e.message);
            }
        };
        number("active", [&](const Json& v) {
            bool b;
            Codec<bool>::read(v, b, *this);
            obj.setActive(b);
        });
        number("layer", [&](const Json& v) {
            // Accepts 31 but refuses 32, -1 and 2.0, the last because it is parsed as a
            // floating-point number. The range is tested on the wide type before narrowing to int.
            if (v.is_string()) obj.setLayer(layerIndex(v.get<std::string>()));
            else if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < 32)
                obj.setLayer(static_cast<int>(v.get<long long>()));
            else throw FieldError{"expected a layer name or an index 0 to 31"};
        });
        number("position", [&](const Json& v) {
            Vec3 p;
            Codec<Vec3>::read(v, p, *this);
            // Limits the local position only; checkStaged tests what it adds up to together with
            // the parents.
            if (!withinLimit(p.x, kMaxCoordinate) || !withinLimit(p.y, kMaxCoordinate) || !withinLimit(p.z, kMaxCoordinate))
                throw FieldError{"a position lies within " + limitText(kMaxCoordinate) + " units of the origin"};
            obj.transform().setLocalPosition(p);
        });
        number("rotation", [&](const Json& v) {
            float r;
            Codec<float>::read(v, r, *this);
            if (!withinLimit(r, kMaxDegrees)) throw FieldError{"a rotation lies within " + limitText(kMaxDegrees) + " degrees"};
            obj.transform().setLocalRotation(r);
        });
        number("scale", [&](const Json& v) {
            Vec3 s;
            // A single number scales x and y alike and leaves depth at 1: 2 becomes (2, 2, 1).
            if (v.is_number()) s = {codec_detail::readFloat(v, "a number"), codec_detail::readFloat(v, "a number"), 1};
            else {
                Codec<Vec3>::read(v, s, *this);
                // With two entries there is no depth given, so z becomes 1 as well: [2, 3] becomes
                // (2, 3, 1).
                if (v.size() == 2) s.z = 1;
            }
            if (!withinLimit(s.x, kMaxScale) || !withinLimit(s.y, kMaxScale) || !withinLimit(s.z, kMaxScale))
                throw FieldError{"a scale lies within " + limitText(kMaxScale)};
            obj.transform().setLocalScale(s);
        });
    }

    void addComponent(const Json& node, SceneObject& obj, const Scope& scope) {
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
            fault(scope.file, obj.path(), "components", "each component needs a \"type\"");
            return;
        }
        std::string typeName = node["type"];
        const TypeInfo* type = registry().find(typeName);
        // Records are found by name in the same registry but are only values inside fields, so
        // they are refused here.
        if (!type || type->isRecord) {
            fault(scope.file, obj.path(), "type", "unknown component type '" + typeName + "'");
            return;
        }
        auto c = registry().create(*type);
        // Null marks a kind that is registered but cannot be made by itself, such as a common
        // base.
        if (!c) {
            fault(scope.file, obj.path(), "type", "'" + typeName + "' cannot be placed on its own");
            return;
        }
        // Attached before its fields are read, because reading needs the component's scene object
        // for fault paths and reference locations. A bad field therefore leaves the component in
        // place with its other fields set.
        Component& added = obj.addComponent(std::move(c), type);
        readFields(node, added, *type, scope, true);
    }

    // Handles each key separately: a fault skips that key and reading goes on with the next.
    void readFields(const Json& node, Component& c, const TypeInfo& type, const Scope& scope, bool skipType) {
        if (!node.is_object()) {
            fault(scope.file, c.sceneObject().path(), type.name, "expected an object of fields");
            return;
        }
        componentFile_[&c] = scope.file;  // where its last values came from
        for (auto& item : node.items()) {
            const std::string& key = item.key();
            if (skipType && key == "type") continue;
            // Set before every read, as resolve copies it into the queued reference and the faults
            // below report from it.
            current_ = {scope.file, &c.sceneObject(), type.name + "." + key, scope.base};
            // Belongs to every component and is taken ahead of the registered fields, so a field
            // registered under this name is not reached from a scene.
            if (key == "enabled") {
                if (item.value().is_boolean()) c.setEnabled(item.value().get<bool>());
                else fault(current_, "expected true or false");
                continue;
            }
            const FieldInfo* f = type.field(key);
            // Tested first so that a read-only property gets its own message; a field that is
            // known but not stored is reported below as unknown.
            if (f && !writable(*f)) {
                fault(current_, "read-only property of " + type.name + ", not a field a scene can set");
                continue;
            }
            if (!f || !f->stored) {
                fault(current_, "unknown field of " + type.name);
                continue;
            }
            // Climbs from the component's type through its bases to the one whose own list holds
            // this very field, compared by address. For a field inherited from a direct base, the
            // first round finds nothing and the second stops at that base.
            const TypeInfo* declaring = &type;
            while (declaring && std::find_if(declaring->fields.begin(), declaring->fields.end(),
                                             [&](auto& x) { return &x == f; }) == declaring->fields.end())
                declaring = declaring->base;
            // The field's reader takes an untyped pointer, so it must be given the view of the
            // class that declared the field, not simply the component's address.
            void* self = declaring && declaring->self ? declaring->self(&c) : nullptr;
            if (!self) {
                fault(current_, "internal: type view missing");
                continue;
            }
            try {
                // Passing this builder as the context lets the codec queue references and check
                // asset and layer names on the way.
                f->read(self, item.value(), *this);
            } catch (FieldError& e) {
                fault(current_, e.message);
            }
        }
    }

    // Finds the target of a reference path. A leading "/" always means the scene's roots; without
    // it the path starts at the base if there is one, and at the roots otherwise.
    SceneObject* lookup(const std::string& path, SceneObject* base) {
        std::string_view p = path;
        if (!p.empty() && p.front() == '/') {
            base = nullptr;
            p.remove_prefix(1);
        }
        // A relative path that fails inside a template instance is not tried again from the roots.
        if (base) return base->findChild(p);
        // Splits off the root's name: "A/B/C" gives head "A" and leaves "B/C" for findChild, while
        // "A" alone has no slash and names the root itself.
        auto slash = p.find('/');
        std::string_view head = p.substr(0, slash);
        for (auto& o : staged.objects) {
            // The staged list is flat, so objects with a parent are skipped to leave only roots.
            if (o->transform().parent() || o->name() != head) continue;
            if (slash == std::string_view::npos) return o.get();
            // Roots may share a name, so when the rest of the path is not under this one the
            // search goes on to the next.
            if (auto* found = o->findChild(p.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    void resolveAll() {
        // A reference that fails is reported at the place where it was written and its assign is
        // not called; the remaining ones are still resolved.
        for (auto& fx : fixups_) {
            try {
                Object* target = resolveRefNode(fx.node, fx.kind, world_, [&](const std::string& path) {
                    return lookup(path, fx.where.base);
                });
                fx.assign(target);
            } catch (FieldError& e) {
                fault(fx.where, e.message);
            }
        }
        fixups_.clear();
    }

    // Values the components cannot work with; the world pose of each object must stay
    // within what physics can take even where parents' offsets and scales pile up.
    void checkStaged() {
        std::vector<FieldFault> found;
        for (auto& o : staged.objects) {
            const Transform& t = o->transform();
            // World values, unlike the local ones tested while reading. A parent and a child each
            // at three quarters of the coordinate limit pass on their own, but with no rotation or
            // scaling the child ends up at one and a half times the limit.
            Vec3 p = t.position();
            Vec2 s = t.lossyScale();
            if (!withinLimit(p.x, kMaxCoordinate) || !withinLimit(p.y, kMaxCoordinate) || !withinLimit(t.rotation(), kMaxDegrees) ||
                !withinLimit(s.x, kMaxScale) || !withinLimit(s.y, kMaxScale))
                fault(objectFile_[o.get()], o->path(), "position",
                      "with its parents' positions, rotations and scales the object lies beyond " +
                          limitText(kMaxCoordinate) + " units, " + limitText(kMaxDegrees) + " degrees or a scale of " +
                          limitText(kMaxScale));
            for (auto& c : o->components()) {
                // The list is reused, so without clearing it one component's faults would be
                // reported again for the next.
                found.clear();
                c->checkContent(found);
                const std::string type = c->type() ? c->type()->name + "." : std::string();
                // Names the file that last supplied fields, so after an override the overriding
                // file is blamed and not the template. A component with no recorded file gets an
                // empty label.
                for (auto& f : found) fault(componentFile_[c.get()], o->path(), type + f.field, f.message);
            }
        }
    }

    // Short form for messages: 0.5 prints as "0.5" and 5000 as "5000", while a million prints as
    // "1e+06".
    static std::string limitText(float limit) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(limit));
        return text;
    }

    World& world_;
    // Both maps are keyed by address, which works because the staged list keeps the objects alive
    // throughout the build.
    std::unordered_map<const Component*, std::string> componentFile_;
    std::unordered_map<const SceneObject*, std::string> objectFile_;
    std::map<std::string, Json> templates_;
    std::vector<Fixup> fixups_;
    // Meaningful only while readFields is at work on a field; anything needed later must copy it.
    Where current_;
};

}  // namespace

// Turns a reference node into an object or throws FieldError; it never returns null. The caller's
// lookup decides what a path means, so this function deals only with the node's form and the
// choice of component.
Object* resolveRefNode(const Json& node, const RefKind& kind, World& world,
                       const std::function<SceneObject*(const std::string& path)>& lookup) {
    std::string path, typeName;
    if (node.is_string()) {
        path = node.get<std::string>();
    } else if (node.is_object() && node.contains("path") && node["path"].is_string()) {
        path = node["path"].get<std::string>();
        if (node.contains("type")) {
            if (!node["type"].is_string()) throw FieldError{"reference type must be a type name"};
            typeName = node["type"].get<std::string>();
        }
        // A misspelt key, such as "typ", is refused here; otherwise it would quietly fall back to
        // the default choice.
        for (auto& item : node.items())
            if (item.key() != "path" && item.key() != "type")
                throw FieldError{"unknown key '" + item.key() + "' in a reference"};
    } else {
        throw FieldError{"expected a path \"A/B\" or {\"path\": \"A/B\", \"type\": \"Kind\"}, got " + jsonText(node)};
    }
    SceneObject* obj = lookup(path);
    if (!obj) throw FieldError{"dangling reference: no object at '" + path + "'"};
    // With no type named, the kind picks its own default from the object. Naming "SceneObject"
    // asks for the object itself, which is an error where a component is needed.
    if (typeName.empty() || typeName == "SceneObject") {
        if (typeName == "SceneObject" && !kind.wantsObject)
            throw FieldError{"'" + path + "' is a scene object, a component is needed here"};
        Object* picked = kind.pickDefault(*obj);
        if (!picked) throw FieldError{"dangling reference: '" + path + "' has no component of the kind needed"};
        return picked;
    }
    const TypeInfo* type = world.registry().find(typeName);
    if (!type) throw FieldError{"unknown type '" + typeName + "' in a reference"};
    for (auto& c : obj->components())
        if (c->type() && c->type()->isA(*type) && kind.accepts(c.get())) return c.get();
    throw FieldError{"dangling reference: '" + path + "' has no component '" + typeName + "' of the kind needed"};
}

// The label only tells faults where the document came from; no file is opened under it here.
StagedScene buildSceneFromJson(World& world, const Json& document, const std::string& fileLabel) {
    SceneBuilder builder(world);
    builder.buildRoots(document, fileLabel);
    // Explicit because returning a member does not move by itself, and a list of owning pointers
    // cannot be copied.
    return std::move(builder.staged);
}

StagedScene buildScene(World& world, const std::string& sceneName) {
    StagedScene failed;
    auto document = world.content().sceneDocument(sceneName, failed.faults);
    // The reader has put its faults into this result, so the caller gets the reasons and no
    // objects.
    if (!document) return failed;
    return buildSceneFromJson(world, *document, world.content().sceneFile(sceneName).string());
}

// Yields the template's objects as a staged scene of their own, with faults reported the same way
// as for a scene.
StagedScene buildTemplate(World& world, const std::string& templateName) {
    SceneBuilder builder(world);
    builder.buildTemplateRoot(templateName);
    return std::move(builder.staged);
}

}  // namespace quillo
