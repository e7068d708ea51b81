// A headless world with physics over temporary fixture content, and a behaviour that
// records the trigger and contact notifications it hears.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../core/test_world.h"
#include "core/behaviour.h"
#include "core/scene_object.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace quillo::testing {

// What a probe does after recording an enter. Scenes choose it by name, so a new value also needs
// an entry in registerPhysicsTestTypes.
enum class OnEnter { Nothing, DestroyOther, DestroyOtherNow, SwitchOwnColliderOff };

class ContactProbe : public Behaviour {
public:
    OnEnter onEnter = OnEnter::Nothing;
    std::vector<std::string> heard;  // "trigger enter Mover/CircleCollider2D", ...

    void onTriggerEnter(Component& other) override { note("trigger enter", other, true); }
    void onTriggerExit(Component& other) override { note("trigger exit", other, false); }
    void onContactEnter(Component& other) override { note("contact enter", other, true); }
    void onContactExit(Component& other) override { note("contact exit", other, false); }

    // Counts entries that start with the prefix: "trigger exit" covers every partner, while
    // "trigger exit Mover/CircleCollider2D" narrows it to one collider.
    int count(const std::string& prefix) const {
        int n = 0;
        for (auto& h : heard) n += h.rfind(prefix, 0) == 0;
        return n;
    }

private:
    // The text is stored before reacting because destroyImmediate may remove the object that the
    // path and type name are read from.
    void note(const char* what, Component& other, bool enter) {
        heard.push_back(std::string(what) + " " + other.sceneObject().path() + "/" + other.type()->name);
        // Exits are just recorded, so an exit caused by a reaction does not start another one.
        if (!enter) return;
        switch (onEnter) {
            case OnEnter::DestroyOther: world().destroy(other.sceneObject()); break;
            case OnEnter::DestroyOtherNow: world().destroyImmediate(other.sceneObject()); break;
            case OnEnter::SwitchOwnColliderOff:
                for (auto* c : sceneObject().getComponents<Collider2D>()) c->setEnabled(false);
                break;
            case OnEnter::Nothing: break;
        }
    }
};

inline void registerPhysicsTestTypes(Registry& r) {
    registerPhysicsTypes(r);
    r.enumeration<OnEnter>("OnEnter", {{"Nothing", OnEnter::Nothing},
                                       {"DestroyOther", OnEnter::DestroyOther},
                                       {"DestroyOtherNow", OnEnter::DestroyOtherNow},
                                       {"SwitchOwnColliderOff", OnEnter::SwitchOwnColliderOff}});
    // Registering the field lets scene JSON set onEnter by name.
    r.component<ContactProbe>("ContactProbe").base<Behaviour>().field("onEnter", &ContactProbe::onEnter);
}

// Content with one scene "Main"; `project` is the text of project.json.
class PhysicsWorldTest : public ::testing::Test {
protected:
    // The order matters: the content files must exist before open() reads them, and the physics
    // system is added before the scene loads so that it is there when the components are created.
    // Tests call this before using any object.
    void load(const std::string& sceneJson, const std::string& project = R"({"layers": ["Default"]})") {
        files.buildList(R"(["Main"])");
        files.write("project.json", project);
        files.scene("Main", sceneJson);
        w.open();
        physics = &w.world->addSystem<PhysicsWorld>(*w.world);
        ASSERT_TRUE(w.world->loadSceneNow("Main"));
    }
    SceneObject& obj(const char* path) { return w.object(path); }
    template <class T>
    T& get(const char* path) {
        return w.component<T>(path);
    }
    int logCount(const std::string& part) const { return w.logCount(part); }
    void seconds(double s) { w.seconds(s); }

    TestContent files{"physics"};
    // Declared after files because members are built in declaration order and the world takes
    // files in its constructor. It is also destroyed first.
    TestWorld w{files, registerPhysicsTestTypes};
    // Null until load() has set it.
    PhysicsWorld* physics = nullptr;
};

}  // namespace quillo::testing
