// The rope's step cost as its link count grows, and against a bare Box2D chain of the same
// links, joints and masses stepped the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <box2d/box2d.h>

#include <memory>

#include "bench_content.h"
#include "core/registry.h"
#include "core/world.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_layer.h"
#include "platform/input/input_types.h"
#include "platform/audio/audio_types.h"
#include "rope/rope.h"
#include "rope/rope_types.h"

namespace quillo::bench {
namespace {

constexpr float kHeight = 0.64f;  // the untextured reference sprite
constexpr float kPitch = kHeight * 0.8f;
constexpr float kSwing = 0.3f;    // the start segment keeps moving, so nothing sleeps

// A world with physics and one rope of `links` links hanging from its driven start.
constexpr const char* kLinkTemplate = R"({"name": "Link", "components": [
    {"type": "RigidBody2D"}, {"type": "BoxCollider2D", "size": [0.3, 0.6]}, {"type": "RopeSegment"}]})";

struct RopeBench : BenchContent {
    std::unique_ptr<World> world;
    Rope* rope = nullptr;

    explicit RopeBench(int links) : BenchContent("rope", {{"Link", kLinkTemplate}}) {
        // The types have to be registered before the lookups by name below, whose results are
        // dereferenced at once.
        registerRenderTypes(registry);
        registerPhysicsTypes(registry);
        registerInputTypes(registry);
        registerAudioTypes(registry);
        registerRopeTypes(registry);
        world = std::make_unique<World>(registry, *content, log);
        world->addSystem<PhysicsWorld>(*world);
        SceneObject& reference = world->createObject("Ref");
        world->addComponent(reference, *registry.find("SpriteRenderer"));
        // Parked far from the rope, which starts at the origin and hangs downwards.
        reference.transform().setPosition(Vec3(100, 100, 0));
        SceneObject& holder = world->createObject("Rope");
        auto& rope = static_cast<Rope&>(*world->addComponent(holder, *registry.find("Rope")));
        this->rope = &rope;
        rope.interactable = false;
        rope.RopeSprite = Ref<SceneObject>(&reference);
        rope.ChainParts = {TemplateRef{"Link"}};
        // The end point lies 0.01 beyond a whole number of pitches: 50 links give y = -25.6 - 0.01
        // = -25.61.
        rope.positions = {Vec3(0, 0), Vec3(0, -kPitch * static_cast<float>(links) - 0.01f)};
        // The displacement bounds are a million units each way, which a start moving at 0.3 units
        // a second does not come near during a run.
        rope.MaxXDisplacement = rope.MaxYDisplacement = 1e6f;
        rope.MinXDisplacement = rope.MinYDisplacement = -1e6f;
        rope.UpdateSprites();
        rope.SetSpeed({kSwing, 0});
        // RawChain also takes ten steps in its constructor, so both chains enter a timed loop at
        // the same simulated moment.
        for (int i = 0; i < 10; ++i) world->step(kPhysicsStep);
    }
};

// The same chain straight on Box2D.
struct RawChain {
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* start = nullptr;
    std::vector<b2Body*> links;

    explicit RawChain(int links) {
        b2PolygonShape box;
        // Half extents again: the full box is 0.3 by 0.6, the collider size in kLinkTemplate.
        box.SetAsBox(0.15f, 0.3f);
        b2Body* previous = nullptr;
        for (int m = 0; m < links; ++m) {
            b2BodyDef def;
            // A kinematic body moves only by the velocity it is given; neither gravity nor the
            // pull of the chain shifts it. The other links hang from it.
            def.type = m == 0 ? b2_kinematicBody : b2_dynamicBody;
            // Link centres sit half a pitch into their slot: link 0 at y = -0.256, link 1 at
            // -0.768.
            def.position.Set(0, -(static_cast<float>(m) + 0.5f) * kPitch);
            b2Body* body = world.CreateBody(&def);
            this->links.push_back(body);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 1;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
            if (m > 0) {
                // Links grow lighter towards the free end. In a chain of 50, link 1 weighs 0.5 +
                // 49/50 = 1.48 and link 49 weighs 0.5 + 1/50 = 0.52.
                float mass = 0.5f + (static_cast<float>(links - m) / static_cast<float>(links)) * 1.0f;
                b2MassData md;
                body->GetMassData(&md);
                // Inertia is scaled by the change in mass, so it must be done while md.mass still
                // holds the value from the fixture, 0.3 x 0.6 = 0.18. Swapping these two lines
                // would make the factor 1.
                md.I *= mass / md.mass;
                md.mass = mass;
                body->SetMassData(&md);
                b2RevoluteJointDef joint;
                joint.bodyA = previous;
                joint.bodyB = body;
                // The pins are 0.256 below the upper link's centre and 0.256 above the lower
                // one's. Together that is one pitch, so every joint starts out already satisfied.
                // Joined bodies do not collide by default, which lets neighbouring boxes overlap.
                joint.localAnchorA.Set(0, kHeight * 0.1f - kHeight * 0.5f);
                joint.localAnchorB.Set(0, kHeight * 0.5f - kHeight * 0.1f);
                joint.enableLimit = true;
                joint.lowerAngle = -30 * b2_pi / 180;
                joint.upperAngle = 30 * b2_pi / 180;
                world.CreateJoint(&joint);
            } else {
                start = body;
            }
            previous = body;
        }
        // Stepping drives `start`, so it has to wait until the loop has set it, which takes at
        // least one link.
        for (int i = 0; i < 10; ++i) step();
    }
    void step() {
        start->SetLinearVelocity(b2Vec2(kSwing, 0));
        world.Step(kPhysicsStep, 8, 3);
    }
};

void perLink(benchmark::State& state) {
    // Seconds per link and step, as an inverted rate: 1000 steps of 100 links in 2 ms come to 20
    // ns. A cost that grows in step with the length keeps this figure level across the arguments.
    state.counters["ns_per_link"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame of exactly one physics step: the rope's hook, the Box2D step, poses written back.
void RopeStep(benchmark::State& state) {
    RopeBench b(static_cast<int>(state.range(0)));
    for (auto _ : state) b.world->step(kPhysicsStep);
    perLink(state);
}
BENCHMARK(RopeStep)->Arg(50)->Arg(100)->Arg(200)->Arg(400);

void RawBox2DChainStep(benchmark::State& state) {
    RawChain chain(static_cast<int>(state.range(0)));
    for (auto _ : state) chain.step();
    perLink(state);
}
BENCHMARK(RawBox2DChainStep)->Arg(50)->Arg(100)->Arg(200)->Arg(400);

// The largest distance between a link of ours and the same link of the bare chain: the
// ratio only compares like with like while this stays small.
double poseGap(RopeBench& ours, RawChain& raw) {
    auto& rope = *ours.rope;
    double gap = 0;
    // Stops at the shorter chain and passes over empty segments, so a gap of 0 can also mean that
    // nothing was compared.
    for (size_t m = 0; m < raw.links.size() && m < rope.Segments.size(); ++m) {
        if (!rope.Segments[m]) continue;
        Vec2 p = rope.Segments[m]->transform().position().xy();
        b2Vec2 q = raw.links[m]->GetPosition();
        gap = std::max(gap, static_cast<double>(std::hypot(p.x - q.x, p.y - q.y)));
    }
    return gap;
}

// Both stepped in turn, so that the ratio sees the same machine load.
void RopeStepRatio(benchmark::State& state) {
    RopeBench ours(static_cast<int>(state.range(0)));
    RawChain raw(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    Clock::duration rawTime{}, oursTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw.step();
        auto t1 = Clock::now();
        ours.world->step(kPhysicsStep);
        auto t2 = Clock::now();
        rawTime += t1 - t0;
        oursTime += t2 - t1;
    }
    const auto links = static_cast<double>(state.range(0));
    const auto steps = static_cast<double>(state.iterations());
    state.counters["ratio"] = static_cast<double>(oursTime.count()) / static_cast<double>(rawTime.count());
    // Unlike the ratio, this is the absolute extra cost: 4 ms more over 1000 steps of 200 links is
    // 20 ns. It goes negative if ours is the faster one.
    state.counters["added_ns_per_link"] =
        std::chrono::duration<double, std::nano>(oursTime - rawTime).count() / (steps * links);
    state.counters["contacts"] = raw.world.GetContactCount();
    // Each loop pass steps both chains once, so their poses belong to the same moment when they
    // are compared here.
    state.counters["pose_gap"] = poseGap(ours, raw);
}
BENCHMARK(RopeStepRatio)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo::bench
