// The world owns its systems: they run in frame order, then in the order added, and go after
// every object (whose components still call them on the way out), the last added first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/type_builder.h"
#include "probe.h"
#include "test_world.h"

namespace quillo::testing {
namespace {

// Writes what happens to it into the shared hook trace, which outlives the world.
class TracedSystem : public WorldSystem {
public:
    TracedSystem(std::string name, int order = 0) : name_(std::move(name)), order_(order) {}
    ~TracedSystem() override { hookTrace().push_back(name_ + " system gone"); }
    int frameOrder() const override { return order_; }
    void processInput(World&) override { hookTrace().push_back(name_ + " runs"); }
    // What a component tells the system as it leaves (an audio source stopping, a body going).
    void hear(const std::string& what) { hookTrace().push_back(name_ + " hears " + what); }

private:
    std::string name_;
    int order_;
};

// A component that reaches its system as it is detached, as the platform's components do.
class Tenant : public Component {
public:
    void onDetached() override {
        if (auto* system = world().services().find<TracedSystem>()) system->hear(sceneObject().name() + " leaving");
    }
};

void registerSystemTestTypes(Registry& r) {
    registerProbe(r);
    r.component<Tenant>("Tenant").base<Component>();
}

class WorldSystems : public ::testing::Test {
protected:
    void SetUp() override {
        hookTrace().clear();
        files.buildList(R"(["Main"])");
        files.scene("Main", R"({"objects": [
            {"name": "A", "components": [{"type": "Probe"}, {"type": "Tenant"}],
             "children": [{"name": "A1", "components": [{"type": "Tenant"}]}]},
            {"name": "B", "components": [{"type": "Probe"}]}]})");
        w.open();
    }
    std::vector<std::string> traceOf(const std::string& part) const {
        std::vector<std::string> out;
        for (auto& line : hookTrace())
            if (line.find(part) != std::string::npos) out.push_back(line);
        return out;
    }
    TestContent files{"systems"};
    TestWorld w{files, registerSystemTestTypes};
};

TEST_F(WorldSystems, RunInRisingFrameOrderThenInTheOrderAdded) {
    struct Case {
        std::vector<std::pair<const char*, int>> added;
        std::vector<std::string> runs;
    } cases[] = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, {"a runs", "b runs", "c runs"}},
        {{{"input", 0}, {"script", -100}, {"recorder", -50}}, {"script runs", "recorder runs", "input runs"}},
        {{{"late", 5}, {"first", -1}, {"also first", -1}, {"middle", 0}},
         {"first runs", "also first runs", "middle runs", "late runs"}},
    };
    for (const Case& c : cases) {
        w.open();
        for (auto& [name, order] : c.added) w.world->addSystem<TracedSystem>(name, order);
        hookTrace().clear();
        w.world->step(1.0 / 60);
        EXPECT_EQ(traceOf(" runs"), c.runs);
    }
}

TEST_F(WorldSystems, GoAfterTheObjectsTheLastAddedFirst) {
    TracedSystem& kept = w.world->addSystem<TracedSystem>("kept");
    w.world->services().provide<TracedSystem>(&kept);
    w.world->addSystem<TracedSystem>("second");
    w.world->addSystem<TracedSystem>("third", -100);  // runs first, still goes first
    ASSERT_TRUE(w.world->loadSceneNow("Main"));
    w.run(2);
    hookTrace().clear();
    w.world.reset();
    const std::vector<std::string>& trace = hookTrace();
    auto firstGone = std::find_if(trace.begin(), trace.end(),
                                  [](const std::string& line) { return line.find("system gone") != std::string::npos; });
    const std::vector<std::string> objects(trace.begin(), firstGone), systems(firstGone, trace.end());
    for (const char* line : {"A.destroy", "B.destroy", "kept hears A leaving", "kept hears A1 leaving"})
        EXPECT_NE(std::find(objects.begin(), objects.end(), line), objects.end()) << line << " before the systems go";
    EXPECT_EQ(systems, (std::vector<std::string>{"third system gone", "second system gone", "kept system gone"}));
}

}  // namespace
}  // namespace quillo::testing
