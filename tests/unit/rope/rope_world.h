// A headless world for rope tests: physics, input, a camera's kinds, sprites and UI widgets,
// the audio layer with its in-memory store, and the rope mechanism's kinds. Link templates
// are written into the fixture content; scenes are composed per test.
#pragma once

#include <memory>
#include <string>

#include "../audio/audio_fixture.h"
#include "../core/required.h"
#include "app/content_rule_list.h"
#include "mechanisms/slider.h"
#include "platform/input/input_system.h"
#include "platform/input/input_types.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_layer.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_types.h"
#include "rope/rope.h"
#include "rope/rope_types.h"
#include "rope/ui_rope.h"

namespace quillo::testing {

inline void registerRopeTestTypes(Registry& r) {
    registerRenderTypes(r);
    registerPhysicsTypes(r);
    registerInputTypes(r);
    registerUiTypes(r);
    registerRopeTypes(r);
    registerSliderType(r);
}

// A link: body, collider, pan gesture, highlight child. "LinkB" differs by its child's name.
inline std::string linkTemplate(const std::string& highlight) {
    return R"({"name": "Link", "components": [{"type": "RigidBody2D"}, {"type": "BoxCollider2D", "size": [0.3, 0.6]},
        {"type": "PanGesture"}, {"type": "RopeSegment", "Selection": ")" + highlight + R"("}],
      "children": [{"name": ")" + highlight + R"(", "components": [{"type": "SpriteRenderer"}]}]})";
}

// The untextured reference sprite is the 64-pixel placeholder: link height 0.64.
constexpr float kLinkHeight = 0.64f;
constexpr float kPitch = kLinkHeight * (1 - 2 * 0.1f);

class RopeWorld {
public:
    explicit RopeWorld(const std::string& label) : a(label, registerRopeTestTypes) {
        a.files.templ("Link", linkTemplate("Highlight"));
        a.files.templ("LinkB", linkTemplate("HighlightB"));
        a.files.templ("MenuLink", R"({"name": "MenuLink", "layer": "UI", "components": [
            {"type": "UiSprite", "size": [30, 48]}, {"type": "RigidBody2D"},
            {"type": "UIRopeSegment", "Selection": "Glow"}],
          "children": [{"name": "Glow", "components": [{"type": "UiSprite", "size": [30, 48]}]}]})");
        a.files.write("project.json", R"({"layers": ["Default", "UI", "Rope"]})");
    }
    // Writes scene "Main" from its object list (JSON text without the brackets) and loads it.
    void load(const std::string& objects, const std::string& extraScenes = "") {
        a.files.buildList(R"(["Main")" + extraScenes + "]");
        a.files.scene("Main", R"({"objects": [)" + objects + "]}");
        a.open();
        physics = &a.world().addSystem<PhysicsWorld>(a.world());
        input = &a.world().addSystem<InputSystem>(a.world());
        a.world().services().provide(&screen);
        std::vector<ContentFault> faults;
        ASSERT_TRUE(a.world().loadSceneNow("Main", &faults)) << (faults.empty() ? "" : faults[0].text());
    }

    World& world() { return a.world(); }
    SceneObject& obj(const std::string& path) { return required(world().find(path), "object " + path); }
    template <class T>
    T& get(const std::string& path) {
        return required(obj(path).getComponent<T>(), "such component on " + path);
    }
    std::vector<ContentFault> ruleFaults() {
        std::vector<ContentFault> faults;
        gameContentRules().check(world(), faults);
        return faults;
    }

    AudioWorld a;
    Screen screen;
    PhysicsWorld* physics = nullptr;
    InputSystem* input = nullptr;
};

// The reference link, away from everything.
constexpr const char* kReferenceLink = R"({"name": "RefLink", "position": [50, 50], "components": [{"type": "SpriteRenderer"}]})";

// A rope object with the given extra Rope fields (JSON members, leading comma included).
inline std::string ropeObject(const std::string& name, const std::string& fields, const std::string& position = "[0, 0]") {
    return R"({"name": ")" + name + R"(", "position": )" + position + R"(, "layer": "Rope", "components": [
        {"type": "AudioSource"}, {"type": "PressGesture"}, {"type": "ReleaseGesture"},
        {"type": "Rope", "RopeSprite": "RefLink", "ChainParts": ["Link"], "_RopeSound": "rope")" +
           fields + "}]}";
}

}  // namespace quillo::testing
