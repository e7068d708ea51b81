/*
 * Loads scenes and templates from JSON and checks what arrives in the objects, then writes objects
 * back out and checks the result. The fixture registers Probe, whose fields cover the kinds the
 * registry can read, and a template that two or more instances can share. Tests put their own
 * content in the "Good" scene, and use "Bad" for faulty input or for a second copy. A failed load
 * has to report the file, object and field at fault and leave the loaded scene in place, so the
 * fault tests load a good scene first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/callback_list.h"
#include "core/property_ref.h"
#include "core/scene_loader.h"
#include "core/scene_writer.h"
#include "core/world_context.h"
#include "probe.h"
#include "test_world.h"

namespace quillo::testing {
namespace {

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        hookTrace().clear();
        files.buildList(R"(["Good", "Bad"])");
        // "Toy" is the fourth entry, so its layer index is 3, the number the tests expect.
        files.write("project.json", R"({"layers": ["Default", "", "", "Toy"]})");
        // The reference "Button" is a path inside the template, to be resolved anew for each
        // instance.
        files.templ("Panel", R"({"name": "Panel", "components": [{"type": "Probe", "count": 1, "other": "Button"}],
            "children": [{"name": "Button", "components": [{"type": "Probe", "label": "ok"}]}]})");
        w.open();
    }
    // Loads `objects` as the "Bad" scene; returns the faults.
    std::vector<ContentFault> faultsOf(const std::string& objects) {
        // The scene file is replaced on every call and read again by the load, so one open world
        // can serve many cases. Any scene loaded before the call stays, since the load must fail.
        files.scene("Bad", "{\"objects\": " + objects + "}");
        std::vector<ContentFault> faults;
        EXPECT_FALSE(w.world->loadSceneNow("Bad", &faults));
        return faults;
    }
    TestContent files{"scenefile"};
    TestWorld w{files, registerProbe};
};

// Root carries a value for every registered Probe field, and Kid serves as the target of its
// references and calls.
TEST_F(SceneFileTest, ReadsEveryFieldKindThroughTheRegistry) {
    files.scene("Good", R"({"objects": [
        {"name": "Root", "layer": "Toy", "position": [1, 2], "rotation": 30, "scale": 2,
         "components": [{"type": "Probe", "count": 7, "speed": 0.25, "label": "hi", "mood": "Busy",
                         "numbers": [1, 2, 3], "steps": [{"label": "go", "delay": 0.5}],
                         "other": "Root/Kid", "partner": {"path": "Root/Kid", "type": "Probe"},
                         "onDone": [{"target": {"path": "Root/Kid", "type": "Probe"}, "operation": "Add", "args": [5]},
                                    {"target": "Root/Kid", "operation": "SetActive", "args": [false]}]}],
         "children": [{"name": "Kid", "position": [1, 0], "components": [{"type": "Probe", "enabled": false}]}]}
    ]})");
    ASSERT_TRUE(w.world->loadSceneNow("Good"));
    SceneObject* root = w.world->find("Root");
    ASSERT_NE(root, nullptr);
    auto* p = root->getComponent<Probe>();
    EXPECT_EQ(root->layer(), 3);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 0.25f);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->mood, Mood::Busy);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p->steps.size(), 1u);
    EXPECT_EQ(p->steps[0].label, "go");
    SceneObject* kid = w.world->find("Root/Kid");
    EXPECT_EQ(p->other.get(), kid);
    // A path with a type resolves to that component on the object, while the bare path in other
    // gives the object itself.
    EXPECT_EQ(p->partner.get(), kid->getComponent<Probe>());
    EXPECT_FALSE(kid->getComponent<Probe>()->enabled());
    Vec3 kidWorld = kid->transform().position();  // (1,2) + rotate30((1,0) * 2)
    // With a rotation of 30 degrees and scale 2, the local offset (1, 0) becomes about (1.732, 1),
    // so Kid stands near (2.732, 3).
    EXPECT_NEAR(kidWorld.x, 1 + 2 * std::cos(30 * kDegToRad), 1e-5);
    EXPECT_NEAR(kidWorld.y, 2 + 2 * std::sin(30 * kDegToRad), 1e-5);

    // The calls run in list order: Add takes Kid's count from 0 to 5, then SetActive switches Kid
    // off. Kid's Probe is disabled, which does not keep it from being called.
    p->onDone.run(*w.world);
    EXPECT_EQ(kid->getComponent<Probe>()->count, 5);
    EXPECT_FALSE(kid->activeSelf());
}

// Overrides are keyed by the path inside the template, then by component type, and change only the
// instance that names them.
TEST_F(SceneFileTest, TemplateInstancesTakeOverridesAndResolveTheirOwnPaths) {
    files.scene("Good", R"({"objects": [
        {"template": "Panel", "name": "Pause", "position": [0, 5],
         "overrides": {"Button": {"active": false, "components": {"Probe": {"label": "resume"}}}}},
        {"template": "Panel", "name": "Win"}
    ]})");
    ASSERT_TRUE(w.world->loadSceneNow("Good"));
    auto* pause = w.world->find("Pause")->getComponent<Probe>();
    auto* win = w.world->find("Win")->getComponent<Probe>();
    EXPECT_EQ(pause->other.get(), w.world->find("Pause/Button")) << "relative to the instance root";
    EXPECT_EQ(win->other.get(), w.world->find("Win/Button"));
    EXPECT_EQ(w.world->find("Pause/Button")->getComponent<Probe>()->label, "resume");
    EXPECT_FALSE(w.world->find("Pause/Button")->activeSelf());
    // Win comes from the same template after Pause, so a change that leaked into the shared
    // template would show here.
    EXPECT_EQ(w.world->find("Win/Button")->getComponent<Probe>()->label, "ok");
    EXPECT_FLOAT_EQ(w.world->find("Pause")->transform().position().y, 5);

    // Objects made at run time must resolve their paths as loaded ones do, here to the new
    // instance's own Button.
    SceneObject* made = w.world->instantiate("Panel");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getComponent<Probe>()->other.get(), made->findChild("Button"));
}

TEST_F(SceneFileTest, FaultsNameFileObjectAndFieldAndLeaveTheSceneUnloaded) {
    files.scene("Good", R"({"objects": [{"name": "Keep", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(w.world->loadSceneNow("Good"));
    // The path and field must match exactly, but words only has to occur in the message. Component
    // fields are reported as "Type.field", settings of the object itself by their plain key.
    struct Case {
        const char* objects;
        const char* path;
        const char* field;
        const char* words;
    };
    // Several numbers are picked to catch silent narrowing. 2147483648 is one past the largest
    // 32-bit integer, and 1e39 is beyond the float range. 4294967297 cut to 32 bits would be 1, a
    // valid Mood, and 4294967296 would be 0, a valid layer, so the range has to be checked before
    // converting.
    const Case cases[] = {
        {R"([{"name": "X", "components": [{"type": "Nope"}]}])", "X", "type", "unknown component type 'Nope'"},
        {R"([{"name": "X", "components": [{"type": "Probe", "cout": 1}]}])", "X", "Probe.cout", "unknown field"},
        {R"([{"name": "X", "components": [{"type": "Probe", "count": "7"}]}])", "X", "Probe.count", "expected an integer"},
        {R"([{"name": "X", "components": [{"type": "Probe", "mood": "Angry"}]}])", "X", "Probe.mood", "not a value of Mood"},
        {R"([{"name": "X", "components": [{"type": "Probe", "other": "Y/Z"}]}])", "X", "Probe.other", "dangling reference"},
        {R"([{"name": "X", "components": [{"type": "Probe", "partner": {"path": "X", "type": "Waiter"}}]}])", "X",
         "Probe.partner", "unknown type 'Waiter'"},
        {R"([{"name": "X", "components": [{"type": "Probe", "onDone": [{"target": "X", "operation": "Fly"}]}]}])", "X",
         "Probe.onDone", "no operation 'Fly'"},
        {R"([{"name": "X", "components": [{"type": "Probe", "onDone": [{"target": {"path": "X", "type": "Probe"}, "operation": "Add"}]}]}])",
         "X", "Probe.onDone", "takes 1 argument(s), 0 given"},
        {R"([{"name": "X", "layer": "Water"}])", "X", "layer", "unknown layer 'Water'"},
        {R"([{"template": "Missing"}])", "", "template 'Missing'", "cannot open file"},
        {R"([{"template": "Panel", "overrides": {"Nothing": {"active": false}}}])", "Panel", "overrides", "no object at 'Nothing'"},
        // Numbers the fields cannot hold.
        {R"([{"name": "X", "components": [{"type": "Probe", "speed": 1e39}]}])", "X", "Probe.speed", "does not fit a float"},
        {R"([{"name": "X", "components": [{"type": "Probe", "count": 2147483648}]}])", "X", "Probe.count", "32-bit range"},
        {R"([{"name": "X", "components": [{"type": "Probe", "mood": 77}]}])", "X", "Probe.mood", "77 is not a value of Mood"},
        {R"([{"name": "X", "components": [{"type": "Probe", "mood": 4294967297}]}])", "X", "Probe.mood", "not a value of Mood"},
        {R"([{"name": "X", "position": [0, 1e300]}])", "X", "position", "does not fit a float"},
        {R"([{"name": "X", "rotation": 2e6}])", "X", "rotation", "within 1e+06 degrees"},
        {R"([{"name": "X", "scale": 1e5}])", "X", "scale", "within 10000"},
        {R"([{"name": "X", "layer": 4294967296}])", "X", "layer", "index 0 to 31"},
    };
    for (const Case& c : cases) {
        auto faults = faultsOf(c.objects);
        ASSERT_FALSE(faults.empty()) << c.objects;
        // Only the first fault is compared; a case may report more.
        const ContentFault& f = faults.front();
        EXPECT_EQ(f.objectPath, c.path) << c.objects;
        EXPECT_EQ(f.field, c.field) << c.objects;
        EXPECT_NE(f.message.find(c.words), std::string::npos) << f.text();
        EXPECT_NE(f.text().find(f.file), std::string::npos);
        // Checked after every case, so a failure that unloaded or half replaced the scene is tied
        // to the input that caused it.
        EXPECT_EQ(w.world->sceneName(), "Good") << "the faulty scene is not loaded";
        EXPECT_NE(w.world->find("Keep"), nullptr);
    }
    // Quoted names cannot break the line they are reported on.
    auto quoted = faultsOf(R"([{"name": "A\u0007B", "layer": "Wa\nter"}])");
    ASSERT_FALSE(quoted.empty());
    EXPECT_NE(quoted[0].text().find("A\\x07B"), std::string::npos) << quoted[0].text();
    EXPECT_EQ(quoted[0].text().find('\n'), std::string::npos) << quoted[0].text();

    // Cut off in the middle of the array, so parsing itself fails. No object has been read by
    // then, and exactly one fault naming the file is expected.
    files.write("scenes/Bad.json", "{\"objects\": [");
    std::vector<ContentFault> faults;
    EXPECT_FALSE(w.world->loadSceneNow("Bad", &faults));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].message.find("bad JSON"), std::string::npos);
    EXPECT_NE(faults[0].file.find("Bad.json"), std::string::npos);
}

// Entries run in order, and one that fails or has lost its target must not stop the run.
TEST_F(SceneFileTest, CallbackListsAddOnceSkipGoneTargetsAndRunASnapshot) {
    files.scene("Good", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
                                        {"name": "B", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(w.world->loadSceneNow("Good"));
    auto* a = w.world->find("A")->getComponent<Probe>();
    auto* b = w.world->find("B")->getComponent<Probe>();
    CallbackList list;
    EXPECT_TRUE(list.addOnce(*a, "Bump"));
    // The same target and operation are already listed, so nothing is added; a single run
    // therefore bumps the count to 1, not 2.
    EXPECT_FALSE(list.addOnce(*a, "Bump"));
    list.add(*b, "Rename", Json::array({"x"}));
    // The argument cannot become an int. The list accepts it all the same, and the error appears
    // in the log when the call is run.
    list.add(*b, "Add", Json::array({"not a number"}));
    list.run(*w.world);
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(b->label, "x");
    EXPECT_TRUE(w.log.contains("Call of Probe.Add failed: expected an integer, got \"not a number\""));
    // From here on the pointer a dangles; only the list's own reference to the component may be
    // used.
    w.world->destroyImmediate(*w.world->find("A"));
    list.run(*w.world);  // the destroyed target is skipped
    EXPECT_EQ(b->label, "x");

    // An unset property reference is written as null and reads back unset.
    PropertyRef unset;
    WriteContext writer(w.registry);
    Json written = Codec<PropertyRef>::write(unset, writer);
    EXPECT_TRUE(written.is_null());
    // Starts out set on purpose: reading null has to clear the old target, not merely leave the
    // reference alone.
    PropertyRef readBack{Ref<Component>(b), "mood"};
    WorldReadContext reader(*w.world);
    Codec<PropertyRef>::read(written, readBack, reader);
    EXPECT_FALSE(readBack.target);

    PropertyRef prop{Ref<Component>(b), "mood"};
    // Enumeration values are read as their registered names, not as numbers.
    EXPECT_EQ(prop.read(w.registry), "Calm");
    b->mood = Mood::Done;
    EXPECT_EQ(prop.read(w.registry), "Done");
}

// The scene is loaded, written, loaded again from that text and written once more; both texts must
// agree. Template instances, overrides, references and calls are all part of the content, so each
// has to survive the trip.
TEST_F(SceneFileTest, WrittenScenesReadBackToTheSameObjects) {
    files.scene("Good", R"({"objects": [
        {"template": "Panel", "name": "Pause", "position": [0, 5], "layer": "Toy",
         "overrides": {"Button": {"components": {"Probe": {"mood": "Done", "numbers": [4]}}}}},
        {"name": "Solo", "active": false, "rotation": 45, "scale": [2, 3],
         "components": [{"type": "Probe", "enabled": false, "partner": {"path": "Pause/Button", "type": "Probe"},
                         "onDone": [{"target": "Pause", "operation": "SetActive", "args": [true]}],
                         "steps": [{"label": "a", "delay": 1.5}]}]}
    ]})");
    ASSERT_TRUE(w.world->loadSceneNow("Good"));
    Json first = writeScene(*w.world);
    // "Bad" is just a second slot of the build list here; the content is valid and must load.
    files.scene("Bad", first.dump());
    ASSERT_TRUE(w.world->loadSceneNow("Bad")) << first.dump(2);
    Json second = writeScene(*w.world);
    EXPECT_EQ(first, second);
    // Looked up after the second load, since the first load's objects are gone. These checks also
    // catch a value that both texts lack, which comparing them with each other would miss.
    auto* solo = w.world->find("Solo")->getComponent<Probe>();
    EXPECT_EQ(solo->partner.get(), w.world->find("Pause/Button")->getComponent<Probe>());
    EXPECT_FALSE(solo->enabled());
    EXPECT_EQ(w.world->find("Pause")->layer(), 3);
    EXPECT_EQ(w.world->find("Pause/Button")->getComponent<Probe>()->mood, Mood::Done);
    // The layer is written by its name rather than as index 3.
    EXPECT_EQ(first["objects"][0]["layer"], "Toy");
}

TEST_F(SceneFileTest, AWrittenSceneNeverHoldsANumberItCouldNotReadBack) {
    files.scene("Good", R"({"objects": [{"name": "Solo", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(w.world->loadSceneNow("Good"));
    SceneObject& solo = *w.world->find("Solo");
    // Neither value can come from a file, as JSON has no infinity or NaN, so both are set in code.
    solo.getComponent<Probe>()->speed = std::numeric_limits<float>::infinity();
    solo.transform().setLocalRotation(std::nanf(""));
    std::vector<ContentFault> faults;
    Json written = writeObject(*w.world, solo, &faults);
    // One fault for each bad number, the object's own rotation ahead of its component's field.
    // Writing goes on after the first, so a single call reports both.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].objectPath, "Solo");
    EXPECT_EQ(faults[0].field, "rotation");
    EXPECT_EQ(faults[1].field, "Probe.speed");
    EXPECT_NE(faults[1].message.find("not a finite number"), std::string::npos);
}

}  // namespace
}  // namespace quillo::testing
