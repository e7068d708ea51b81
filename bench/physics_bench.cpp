// Cost of one physics step of the same world (a 200-link hinged chain and 50 boxes), stepped
// raw in Box2D and through our components (World::step with PhysicsWorld).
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

constexpr int kLinks = 200;
constexpr int kBoxes = 50;
constexpr float kStep = 0.02f;
constexpr Vec2 kLinkSize{0.25f, 0.08f};
constexpr Vec2 kBoxSize{0.5f, 0.5f};
constexpr int kSettleSteps = 100;  // both worlds move on past their first, unusual steps

Vec2 linkPosition(int i) { return {-25 + kLinkSize.x * static_cast<float>(i) + kLinkSize.x / 2, 10}; }
Vec2 boxPosition(int i) { return {-4 + 0.6f * static_cast<float>(i % 10), 1 + 0.6f * static_cast<float>(i / 10)}; }

// The world straight in Box2D.
struct RawWorld {
    b2World world{b2Vec2(0, -9.81f)};

    RawWorld() {
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2PolygonShape floor;
        floor.SetAsBox(30, 0.5f, b2Vec2(0, 0), 0);
        ground->CreateFixture(&floor, 0);

        b2PolygonShape link;
        link.SetAsBox(kLinkSize.x / 2, kLinkSize.y / 2);
        b2Body* previous = ground;
        for (int i = 0; i < kLinks; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(linkPosition(i).x, linkPosition(i).y);
            b2Body* body = world.CreateBody(&def);
            body->CreateFixture(&link, 1);
            b2RevoluteJointDef joint;
            b2Vec2 pin(linkPosition(i).x - kLinkSize.x / 2, linkPosition(i).y);
            joint.Initialize(previous, body, pin);
            world.CreateJoint(&joint);
            previous = body;
        }
        b2PolygonShape box;
        box.SetAsBox(kBoxSize.x / 2, kBoxSize.y / 2);
        for (int i = 0; i < kBoxes; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(boxPosition(i).x, boxPosition(i).y);
            world.CreateBody(&def)->CreateFixture(&box, 1);
        }
    }
    void step() { world.Step(kStep, kVelocityIterations, kPositionIterations); }
};

// The same world as scene objects with our components.
struct ComponentWorld : BenchContent {
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<World> world;

    ComponentWorld() : BenchContent("physics") {
        registerPhysicsTypes(registry);
        world = std::make_unique<World>(registry, *content, log);
        physics = std::make_unique<PhysicsWorld>(*world);

        SceneObject& ground = world->createObject("Ground");
        ground.addComponent<BoxCollider2D>().size = {60, 1};

        RigidBody2D* previous = nullptr;
        for (int i = 0; i < kLinks; ++i) {
            SceneObject& o = world->createObject("Link");
            o.transform().setPosition(Vec3(linkPosition(i)));
            auto& body = o.addComponent<RigidBody2D>();
            body.setUseAutoMass(true);
            body.setAngularDamping(0);
            o.addComponent<BoxCollider2D>().size = kLinkSize;
            auto& joint = o.addComponent<HingeJoint2D>();
            joint.setAnchor({-kLinkSize.x / 2, 0});
            joint.setConnectedBody(previous);
            joint.setConnectedAnchor(previous ? Vec2{kLinkSize.x / 2, 0} : Vec2{linkPosition(i).x - kLinkSize.x / 2, 10});
            previous = &body;
        }
        for (int i = 0; i < kBoxes; ++i) {
            SceneObject& o = world->createObject("Box");
            o.transform().setPosition(Vec3(boxPosition(i)));
            auto& body = o.addComponent<RigidBody2D>();
            body.setUseAutoMass(true);
            body.setAngularDamping(0);
            o.addComponent<BoxCollider2D>().size = kBoxSize;
        }
    }
    ~ComponentWorld() { world.reset(); }  // components go while the physics world stands
    // A frame of exactly one fixed step.
    void step() { world->step(kStep); }
};

void PhysicsStepRaw(benchmark::State& state) {
    RawWorld w;
    for (int i = 0; i < kSettleSteps; ++i) w.step();
    for (auto _ : state) w.step();
    state.counters["bodies"] = w.world.GetBodyCount();
}
BENCHMARK(PhysicsStepRaw)->Unit(benchmark::kMicrosecond);

void PhysicsStepComponents(benchmark::State& state) {
    ComponentWorld w;
    for (int i = 0; i < kSettleSteps; ++i) w.step();
    for (auto _ : state) w.step();
    state.counters["bodies"] = w.physics->box2d().GetBodyCount();
}
BENCHMARK(PhysicsStepComponents)->Unit(benchmark::kMicrosecond);

// Both worlds stepped in turn, so that the ratio sees the same machine load.
void PhysicsStepRatio(benchmark::State& state) {
    RawWorld raw;
    ComponentWorld ours;
    for (int i = 0; i < kSettleSteps; ++i) {
        raw.step();
        ours.step();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration rawTime{}, oursTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw.step();
        auto t1 = Clock::now();
        ours.step();
        auto t2 = Clock::now();
        rawTime += t1 - t0;
        oursTime += t2 - t1;
    }
    state.counters["ratio"] = static_cast<double>(oursTime.count()) / static_cast<double>(rawTime.count());
}
BENCHMARK(PhysicsStepRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo::bench
