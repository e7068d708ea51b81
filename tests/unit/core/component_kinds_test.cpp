// Finding components by kind: the registry's base chains must match the C++ classes (the
// look-ups trust them instead of casting), and the world's per-kind lists must give what a
// walk over every object would, in the same order, through adds, destroys and switches.
#include <gtest/gtest.h>

#include <random>

#include "app/type_list.h"
#include "core/behaviour.h"
#include "test_world.h"

namespace quillo::testing {
namespace {

TEST(ComponentKinds, EveryRegisteredBaseChainMatchesTheClasses) {
    Registry registry;
    registerAllTypes(registry);
    int checked = 0;
    for (const TypeInfo& made : registry.types()) {
        if (!made.create) continue;
        std::unique_ptr<Component> instance = made.create();
        for (const TypeInfo& kind : registry.types()) {
            if (!kind.self || kind.isRecord) continue;
            bool isOne = kind.self(instance.get()) != nullptr;
            EXPECT_EQ(made.isA(kind), isOne) << made.name << " as " << kind.name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

// Kinds for the list checks: a derived kind, a sibling, and one the registry never hears of.
class KindBase : public Behaviour {};
class KindDerived : public KindBase {};
class KindOther : public Component {};
class KindUnregistered : public KindBase {};

void registerKinds(Registry& r) {
    r.component<KindBase>("KindBase").base<Behaviour>();
    r.component<KindDerived>("KindDerived").base<KindBase>();
    r.component<KindOther>("KindOther").base<Component>();
}

// What findAll gave before there were lists: every object in order, its components in order.
template <class T>
std::vector<T*> walked(const World& world, bool includeInactive) {
    std::vector<T*> out;
    for (auto& o : world.objects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

class KindListTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.buildList(R"(["Main"])");
        files.scene("Main", R"({"objects": [
            {"name": "A", "components": [{"type": "KindBase"}, {"type": "KindOther"}],
             "children": [{"name": "A1", "components": [{"type": "KindDerived"}]}]},
            {"name": "B", "active": false, "components": [{"type": "KindDerived"}]}
        ]})");
        w.open();
        ASSERT_TRUE(w.world->loadSceneNow("Main"));
    }
    void expectSameAsWalk(const std::string& step) {
        for (bool inactive : {false, true}) {
            EXPECT_EQ(w.world->findAll<KindBase>(inactive), walked<KindBase>(*w.world, inactive)) << step;
            EXPECT_EQ(w.world->findAll<KindDerived>(inactive), walked<KindDerived>(*w.world, inactive)) << step;
            EXPECT_EQ(w.world->findAll<Behaviour>(inactive), walked<Behaviour>(*w.world, inactive)) << step;
            EXPECT_EQ(w.world->findAll<KindOther>(inactive), walked<KindOther>(*w.world, inactive)) << step;
            EXPECT_EQ(w.world->findAll<Component>(inactive), walked<Component>(*w.world, inactive)) << step;
        }
        EXPECT_EQ(w.world->findFirst<KindDerived>(), w.world->findAll<KindDerived>().empty()
                                                         ? nullptr
                                                         : w.world->findAll<KindDerived>().front())
            << step;
    }
    TestContent files{"kinds"};
    TestWorld w{files, registerKinds};
};

TEST_F(KindListTest, ListsFollowAddsDestroysAndActivityInObjectOrder) {
    expectSameAsWalk("loaded");
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        auto& objects = w.world->objects();
        SceneObject& some = *objects[random() % objects.size()];
        std::string step = "step " + std::to_string(i);
        switch (random() % 7) {
            case 0: w.world->createObject("N", random() % 2 ? &some : nullptr).addComponent<KindDerived>(); break;
            // Added later to an earlier object: listed in the object's place, not at the end.
            case 1: some.addComponent<KindBase>(); break;
            case 2: some.addComponent<KindOther>(); break;
            case 3: some.setActive(!some.activeSelf()); break;
            case 4:
                if (objects.size() > 3) w.world->destroyImmediate(some);
                break;
            case 5:
                if (!some.components().empty())
                    w.world->destroyImmediate(*some.components()[random() % some.components().size()]);
                break;
            default: w.run(1); break;
        }
        expectSameAsWalk(step);
        if (HasFailure()) return;
    }
}

TEST_F(KindListTest, ComponentsOfUnregisteredClassesAreStillFound) {
    SceneObject& a = w.object("A");
    a.addComponent(std::make_unique<KindUnregistered>(), nullptr);
    expectSameAsWalk("unregistered added");
    EXPECT_NE(a.getComponent<KindUnregistered>(), nullptr);
    EXPECT_EQ(w.world->findAll<KindBase>().size(), walked<KindBase>(*w.world, false).size());
    // Made with `new` for a registered class, without naming its type: still listed.
    a.addComponent(std::make_unique<KindDerived>(), nullptr);
    EXPECT_EQ(a.components().back()->type(), w.registry.typeOf<KindDerived>());
    expectSameAsWalk("registered class added without its type");
}

}  // namespace
}  // namespace quillo::testing
