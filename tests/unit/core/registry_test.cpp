// The registry refuses what it cannot honour, at registration, and content that writes what
// nothing may write; every kind the game registers reaches `Component` through its bases.
#include <gtest/gtest.h>

#include <functional>

#include "app/type_list.h"
#include "core/behaviour.h"
#include "test_world.h"

namespace quillo::testing {
namespace {

class Gauge : public Behaviour {
public:
    int target = 0;
    // Derived from target and without a setter, which is why it is registered as read-only: a
    // target of 4 reads as 8.
    int level() const { return target * 2; }
};
class Dial : public Behaviour {};
// Neither this class nor Dial is registered beforehand, so naming Dial as the base here is naming
// one the registry does not know.
class Needle : public Dial {};
enum class Tint : std::int32_t { Red, Blue };
enum class Shade : std::int32_t { Dark };

void registerGauge(Registry& r) {
    r.component<Gauge>("Gauge")
        .base<Behaviour>()
        .field("target", &Gauge::target)
        .readOnly("level", [](const Gauge& g) { return g.level(); });
}

// Each case must throw a RegistryError and leave the earlier registrations as they were.
TEST(Registry, RefusesAnUnknownBaseAndAnyNameOrClassTwice) {
    struct Case {
        const char* what;
        std::function<void(Registry&)> registerTypes;
        const char* words;
    };
    // Both directions are covered: one name for two classes, and one class or enumeration type
    // under two names. The name check spans components, abstract kinds and records alike, so a
    // record cannot take a component's name either.
    const Case cases[] = {
        {"a base not registered before its kind", [](Registry& r) { r.component<Needle>("Needle").base<Dial>(); },
         "'Needle': its base"},
        {"a name twice", [](Registry& r) { r.component<Dial>("Gauge").base<Behaviour>(); },
         "type 'Gauge' registered twice"},
        {"a class under a second name", [](Registry& r) { r.component<Gauge>("Meter"); },
         "registered already, as 'Gauge'"},
        {"an abstract kind over a component's name", [](Registry& r) { r.abstract<Dial>("Gauge"); },
         "type 'Gauge' registered twice"},
        {"a record over a component's name", [](Registry& r) { r.record<Dial>("Gauge"); },
         "type 'Gauge' registered twice"},
        {"an enumeration name twice", [](Registry& r) { r.enumeration<Shade>("Tint", {{"Dark", Shade::Dark}}); },
         "enumeration 'Tint' registered twice"},
        {"an enumeration type twice", [](Registry& r) { r.enumeration<Tint>("Hue", {{"Red", Tint::Red}}); },
         "enumeration 'Hue': its C++ type"},
    };
    // Every case starts from a new registry, so what one refused registration leaves behind cannot
    // affect the next. The core types go in first because Gauge needs Behaviour as its base.
    for (const Case& c : cases) {
        Registry registry;
        registerCoreTypes(registry);
        registerGauge(registry);
        registry.enumeration<Tint>("Tint", {{"Red", Tint::Red}, {"Blue", Tint::Blue}});
        try {
            c.registerTypes(registry);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const RegistryError& e) {
            // Only a characteristic part of the message is compared, so the rest of the wording
            // may change freely.
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << c.what << ": " << e.what();
        }
        // What was registered before is untouched, and no second name was taken.
        ASSERT_NE(registry.find("Gauge"), nullptr) << c.what;
        EXPECT_EQ(registry.find("Gauge")->cppType, std::type_index(typeid(Gauge))) << c.what;
        EXPECT_EQ(registry.find("Meter"), nullptr) << c.what;
        EXPECT_EQ(registry.enumOf(typeid(Shade)), nullptr) << c.what;
        ASSERT_NE(registry.enumOf(typeid(Tint)), nullptr) << c.what;
        EXPECT_EQ(registry.enumOf(typeid(Tint))->name, "Tint") << c.what;
    }
}

TEST(Registry, TheGamesOwnRegistrationPassesAndEveryChainEndsAtComponent) {
    Registry registry;
    ASSERT_NO_THROW(registerAllTypes(registry));
    const TypeInfo* component = registry.typeOf<Component>();
    const TypeInfo* object = registry.typeOf<SceneObject>();  // a target of operations, not a component
    ASSERT_NE(component, nullptr);
    int chains = 0;
    for (const TypeInfo& type : registry.types()) {
        // Records have no place in the component chain, and Component is the end of it. Both
        // exclusions go by address, so the loop has to take the entries by reference; a copy would
        // match neither.
        if (type.isRecord || &type == component || &type == object) continue;
        const TypeInfo* last = &type;
        int steps = 0;
        // The bound ends the walk if the bases ever formed a loop; the check below then fails
        // instead of the test hanging, as no type in such a loop is Component.
        while (last->base && steps < 64) {
            last = last->base;
            ++steps;
        }
        EXPECT_EQ(last, component) << type.name << "'s bases end at " << last->name;
        ++chains;
    }
    // Guards against an empty pass: with few or no types registered, the loop would succeed
    // without proving anything.
    EXPECT_GT(chains, 100);
}

class ReadOnlyTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.buildList(R"(["Good", "Bad"])");
        files.scene("Good", R"({"objects": [{"name": "G", "components": [{"type": "Gauge", "target": 4}]}]})");
        files.scene("Bad", R"({"objects": [{"name": "G", "components": [{"type": "Gauge", "level": 9}]}]})");
        w.open();
    }
    TestContent files{"read-only"};
    TestWorld w{files, registerGauge};
};

TEST_F(ReadOnlyTest, ContentNamingAReadOnlyPropertyIsRefusedAndTheValueIsStillRead) {
    ASSERT_TRUE(w.world->loadSceneNow("Good"));
    // Looked up through the registry as the loader would name it, so the test sees the property
    // and not the C++ method.
    const FieldInfo* level = w.registry.find("Gauge")->field("level");
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(writable(*level));
    WriteContext out{w.registry};
    // The field's write takes the value out of the component into JSON, so it works on a read-only
    // property too: target 4 gives 8.
    EXPECT_EQ(level->write(&w.component<Gauge>("G"), out), 8);

    std::vector<ContentFault> faults;
    // Giving a value to level is a fault of the whole scene, not a field to skip. The load returns
    // false, and the Good scene stays with its target of 4.
    EXPECT_FALSE(w.world->loadSceneNow("Bad", &faults));
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0].objectPath, "G");
    EXPECT_EQ(faults[0].field, "Gauge.level");
    EXPECT_NE(faults[0].message.find("read-only"), std::string::npos) << faults[0].text();
    EXPECT_EQ(w.world->sceneName(), "Good") << "the faulty scene is not loaded";
    EXPECT_EQ(w.component<Gauge>("G").target, 4);
}

}  // namespace
}  // namespace quillo::testing
