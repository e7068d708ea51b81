// Cost of one physics step of the same world, stepped raw in Box2D and through our components
// (World::step with PhysicsWorld): a 200-link hinged chain with 50 boxes, and 100 boxes that
// have come to rest (where our per-body bookkeeping is all there is to pay for).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <optional>

#include "bench_content.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace quillo::bench {
namespace {

// One description builds both worlds, so body counts and positions cannot drift apart between
// them.
struct Layout {
    int links;
    int boxes;
    int settleSteps;  // both worlds move on past their first, unusual steps (or come to rest)
};
constexpr Layout kChainAndBoxes{200, 50, 100};
constexpr Layout kSettledBoxes{0, 100, 600};
constexpr float kStep = 0.02f;
constexpr Vec2 kLinkSize{0.25f, 0.08f};
constexpr Vec2 kBoxSize{0.5f, 0.5f};
// The raw world's fixtures get our colliders' friction, so both are the same world.
const float kFriction = BoxCollider2D().friction();

// Links lie end to end in a level row at height 10: link 0 is centred at -24.875 with its left end
// at -25, and link 199 ends at 25, still above the floor, which reaches 30 each way.
Vec2 linkPosition(int i) { return {-25 + kLinkSize.x * static_cast<float>(i) + kLinkSize.x / 2, 10}; }
// Ten boxes to a row, 0.6 apart for a size of 0.5, which leaves gaps of 0.1. Box 23 is column 3 of
// row 2, at (-2.2, 2.2). The lowest row starts with its underside at 0.75, a quarter unit above
// the floor's top at 0.5, so the boxes have to fall and settle.
Vec2 boxPosition(int i) { return {-4 + 0.6f * static_cast<float>(i % 10), 1 + 0.6f * static_cast<float>(i / 10)}; }

// The world straight in Box2D.
struct RawWorld {
    b2World world{b2Vec2(0, -9.81f)};

    explicit RawWorld(const Layout& layout) {
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2PolygonShape floor;
        // SetAsBox takes half extents, so this is the same 60 by 1 floor that ComponentWorld gives
        // its ground collider.
        floor.SetAsBox(30, 0.5f, b2Vec2(0, 0), 0);
        b2FixtureDef floorFixture;
        floorFixture.shape = &floor;
        floorFixture.friction = kFriction;
        ground->CreateFixture(&floorFixture);

        b2PolygonShape link;
        link.SetAsBox(kLinkSize.x / 2, kLinkSize.y / 2);
        // The first link is hinged to the static ground, so the chain hangs from its left end
        // while the right end swings free.
        b2Body* previous = ground;
        for (int i = 0; i < layout.links; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(linkPosition(i).x, linkPosition(i).y);
            b2Body* body = world.CreateBody(&def);
            addFixture(*body, link);
            b2RevoluteJointDef joint;
            b2Vec2 pin(linkPosition(i).x - kLinkSize.x / 2, linkPosition(i).y);
            // Initialize turns the world-space pin into an anchor local to each body, using their
            // present positions. For link 1 the pin is at x = -24.75, exactly where link 0 ends.
            joint.Initialize(previous, body, pin);
            world.CreateJoint(&joint);
            previous = body;
        }
        b2PolygonShape box;
        box.SetAsBox(kBoxSize.x / 2, kBoxSize.y / 2);
        for (int i = 0; i < layout.boxes; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(boxPosition(i).x, boxPosition(i).y);
            addFixture(*world.CreateBody(&def), box);
        }
    }
    // Mass follows from area at density 1: 0.25 x 0.08 = 0.02 for a link and 0.25 for a box. Box2D
    // clones the shape, so the callers can reuse one local shape for all their bodies.
    static void addFixture(b2Body& body, const b2Shape& shape) {
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = kFriction;
        body.CreateFixture(&fixture);
    }
    void step() { world.Step(kStep, kVelocityIterations, kPositionIterations); }
};

// The same world as scene objects with our components.
struct ComponentWorld : BenchContent {
    std::unique_ptr<World> world;
    PhysicsWorld* physics = nullptr;

    explicit ComponentWorld(const Layout& layout) : BenchContent("physics") {
        // The physics types are registered before the world exists, and the physics system is
        // added before the first object is created.
        registerPhysicsTypes(registry);
        world = std::make_unique<World>(registry, *content, log);
        physics = &world->addSystem<PhysicsWorld>(*world);

        SceneObject& ground = world->createObject("Ground");
        ground.addComponent<BoxCollider2D>().size = {60, 1};

        RigidBody2D* previous = nullptr;
        for (int i = 0; i < layout.links; ++i) {
            SceneObject& o = world->createObject("Link");
            o.transform().setPosition(Vec3(linkPosition(i)));
            auto& body = o.addComponent<RigidBody2D>();
            body.setUseAutoMass(true);
            // A b2BodyDef has no angular damping unless told otherwise, so the components are set
            // to zero to match the raw bodies.
            body.setAngularDamping(0);
            o.addComponent<BoxCollider2D>().size = kLinkSize;
            auto& joint = o.addComponent<HingeJoint2D>();
            joint.setAnchor({-kLinkSize.x / 2, 0});
            joint.setConnectedBody(previous);
            // With a previous link the anchor is local to it, at its right end (0.125, 0). The
            // first link has none, so the anchor is the world point (-25, 10), the same pin that
            // RawWorld uses.
            joint.setConnectedAnchor(previous ? Vec2{kLinkSize.x / 2, 0} : Vec2{linkPosition(i).x - kLinkSize.x / 2, 10});
            previous = &body;
        }
        for (int i = 0; i < layout.boxes; ++i) {
            SceneObject& o = world->createObject("Box");
            o.transform().setPosition(Vec3(boxPosition(i)));
            auto& body = o.addComponent<RigidBody2D>();
            body.setUseAutoMass(true);
            body.setAngularDamping(0);
            o.addComponent<BoxCollider2D>().size = kBoxSize;
        }
    }
    // A frame of exactly one fixed step.
    void step() { world->step(kStep); }
};

const Layout& layoutOf(const benchmark::State& state) { return state.range(0) ? kSettledBoxes : kChainAndBoxes; }

// range(0): 0 the chain and boxes, 1 the settled boxes.
void PhysicsStepRaw(benchmark::State& state) {
    RawWorld w(layoutOf(state));
    // The settling steps run before the timed loop: at 0.02 s each, 100 steps are 2 simulated
    // seconds and 600 are 12.
    for (int i = 0; i < layoutOf(state).settleSteps; ++i) w.step();
    for (auto _ : state) w.step();
    // The ground counts too, so this reads 251 for the chain and boxes and 101 for the settled
    // boxes.
    state.counters["bodies"] = w.world.GetBodyCount();
}
BENCHMARK(PhysicsStepRaw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void PhysicsStepComponents(benchmark::State& state) {
    ComponentWorld w(layoutOf(state));
    for (int i = 0; i < layoutOf(state).settleSteps; ++i) w.step();
    for (auto _ : state) w.step();
    // Read from the Box2D world beneath the components, so it can be held against the raw
    // benchmark's figure.
    state.counters["bodies"] = w.physics->box2d().GetBodyCount();
}
BENCHMARK(PhysicsStepComponents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both worlds stepped in turn, so that the ratio sees the same machine load.
void PhysicsStepRatio(benchmark::State& state) {
    RawWorld raw(layoutOf(state));
    ComponentWorld ours(layoutOf(state));
    for (int i = 0; i < layoutOf(state).settleSteps; ++i) {
        raw.step();
        ours.step();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration rawTime{}, oursTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw.step();
        // This one reading ends the raw step and starts ours, so no time falls between the two.
        auto t1 = Clock::now();
        ours.step();
        auto t2 = Clock::now();
        rawTime += t1 - t0;
        oursTime += t2 - t1;
    }
    // A ratio of total times, not a mean of per-step ratios, so a single very short raw step
    // cannot distort it. Above 1 the components cost more than raw Box2D.
    state.counters["ratio"] = static_cast<double>(oursTime.count()) / static_cast<double>(rawTime.count());
    int awake = 0;
    for (const b2Body* b = raw.world.GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() ? 1 : 0;
    state.counters["raw_awake"] = awake;
}
BENCHMARK(PhysicsStepRatio)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo::bench
