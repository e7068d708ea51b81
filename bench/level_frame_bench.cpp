// A whole headless frame of a real scene (Level4, the level menu, the main menu) as `quillo sim` runs it:
// input, behaviours, physics, animation, UI and the draw list. Its raw anchor does the same
// physics and the same drawing by hand: the level's Box2D world copied into a bare b2World,
// stepped as often, and the frame's draw items written out with the moving ones placed
// from their bodies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <memory>

#include "allocation_counter.h"
#include "app/scene_frame_timing.h"
#include "app/session.h"
#include "box2d_clone.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/tween.h"

namespace quillo::bench {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWarmFrames = 120;  // past the scene's opening moves, labels drawn once

const char* sceneOf(const benchmark::State& state) {
    switch (state.range(0)) {
        case 1: return "QuilloLevels";
        case 3:
        case 4: return "mainMenu";
        default: return "Level4";
    }
}

// range(0) 2: Level4 with its effects on screen the whole time: the confetti raining (its
// full 260 particles), the camera shaking and the basket wobbling without end.
void startEffects(World& world) {
    if (SceneObject* o = world.find("Confetti"))
        if (auto* confetti = o->getComponent<ParticleEmitter>()) {
            confetti->duration = 0;
            confetti->Play();
        }
    for (const char* path : {"Main Camera", "GoalFront"})
        if (SceneObject* o = world.find(path))
            if (auto* tween = o->getComponent<Tween>()) {
                tween->loop = true;
                tween->Play();
            }
}

// range(0) 4: the main menu with its title sign swinging the whole time: the sign and its
// chains undamped and the sign pushed aside once, so every link is simulated every frame.
void startSwinging(World& world) {
    std::vector<RigidBody2D*> bodies;
    std::function<void(SceneObject&)> gather = [&](SceneObject& o) {
        if (auto* b = o.getComponent<RigidBody2D>()) bodies.push_back(b);
        for (auto* c : o.transform().children()) gather(*c);
    };
    if (SceneObject* sign = world.find("UI/Logo")) {
        for (const char* chain : {"UI/ChainLeft", "UI/ChainRight"})
            if (SceneObject* o = world.find(chain)) gather(*o);
        gather(*sign);
        for (auto* b : bodies) {
            b->setLinearDamping(0);
            b->setAngularDamping(0);
        }
        sign->getComponent<RigidBody2D>()->setVelocity({1.0f, 0});
    }
}

struct LevelFrame {
    std::unique_ptr<Session> session;
    std::filesystem::path data;

    LevelFrame(const std::string& scene, void (*start)(World&)) {
        data = std::filesystem::temp_directory_path() / "quillo-level-frame-bench";
        std::filesystem::remove_all(data);
        SessionOptions options;
        std::ostringstream notFound;
        findGameData(std::nullopt, options, notFound);
        options.dataDir = data.string();
        options.width = 720;
        options.height = 1280;
        options.echoLog = false;
        std::vector<ContentFault> faults;
        session = Session::open(options, faults);
        if (!session || !session->world->loadSceneNow(scene)) return;
        if (start) start(*session->world);
        for (int i = 0; i < kWarmFrames; ++i) step();
    }
    ~LevelFrame() {
        session.reset();
        std::filesystem::remove_all(data);
    }
    bool ok() const { return session != nullptr; }
    void step() { session->world->step(kFrame); }
    const DrawList& drawList() const { return session->render->renderer().drawList(); }
};

// The same frame written by hand.
struct RawFrame {
    ClonedWorld physics;
    std::vector<DrawItem> items;  // this frame's list, storage kept between frames
    std::vector<DrawItem> reference;
    double accumulator = 0;
    Vec2 cameraCentre;
    float pixelsPerUnit = 1;
    Screen screen;

    explicit RawFrame(LevelFrame& level) {
        cloneWorld(level.session->physics->box2d(), physics, level.session->physics->collisionMatrix());
        reference = level.drawList().items;
        items = reference;
        if (const Screen* s = level.session->world->services().find<Screen>()) screen = *s;
        if (Camera* camera = level.session->world->findFirst<Camera>()) {
            cameraCentre = camera->transform().position().xy();
            pixelsPerUnit = 1 / camera->worldUnitsPerPixel(screen);
        }
    }
    void step() {
        accumulator += kFrame;
        while (accumulator + 1e-9 >= kPhysicsStep) {
            accumulator -= kPhysicsStep;
            physics.world.Step(kPhysicsStep, 8, 3);
        }
        items.resize(reference.size());
        size_t bodies = physics.bodies.size();
        for (size_t i = 0; i < reference.size(); ++i) {
            items[i] = reference[i];
            if (i >= bodies) continue;
            const b2Body& b = *physics.bodies[i];
            items[i].dest.x = (b.GetPosition().x - cameraCentre.x) * pixelsPerUnit + static_cast<float>(screen.width) / 2;
            items[i].dest.y = (cameraCentre.y - b.GetPosition().y) * pixelsPerUnit + static_cast<float>(screen.height) / 2;
            items[i].rotation = b.GetAngle() * 57.2957795f;
        }
    }
};

// range(0): 0 Level4, 1 the level menu, 2 Level4 with its effects on, 3 the main menu (its
// playground, the title sign at rest on its chains), 4 the main menu with the sign swinging.
// Both frames in turn, so the ratio sees one load.
void LevelFrameRatio(benchmark::State& state) {
    void (*start)(World&) = state.range(0) == 2 ? startEffects : state.range(0) == 4 ? startSwinging : nullptr;
    LevelFrame level(sceneOf(state), start);
    if (!level.ok()) {
        state.SkipWithError("the scene did not open");
        return;
    }
    RawFrame raw(level);
    for (int i = 0; i < 10; ++i) {
        level.step();
        raw.step();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration rawTime{}, oursTime{};
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw.step();
        auto t1 = Clock::now();
        std::size_t before = allocationCount();
        level.step();
        allocations += allocationCount() - before;
        auto t2 = Clock::now();
        rawTime += t1 - t0;
        oursTime += t2 - t1;
        ++frames;
    }
    double n = static_cast<double>(frames);
    state.counters["ratio"] = static_cast<double>(oursTime.count()) / static_cast<double>(rawTime.count());
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(oursTime).count() / n;
    state.counters["raw_us"] = std::chrono::duration<double, std::micro>(rawTime).count() / n;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["items"] = static_cast<double>(level.drawList().items.size());
    state.counters["bodies"] = static_cast<double>(raw.physics.bodies.size());
    state.counters["uncloned_joints"] = raw.physics.unclonedJoints;
    state.counters["unfiltered_fixtures"] = raw.physics.unfilteredFixtures;
    // Bodies still simulated after the run, in ours and in the anchor: a scene that never
    // sleeps pays Box2D's full step every frame in both.
    auto awake = [](const b2World& w) {
        int n = 0;
        for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() && b->GetType() != b2_staticBody;
        return n;
    };
    state.counters["awake"] = awake(level.session->physics->box2d());
    state.counters["raw_awake"] = awake(raw.physics.world);
}
BENCHMARK(LevelFrameRatio)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// Level4's first 600 frames from its load, timed by the call the browser page makes
// (quillo_time_frames), so docs/benchmarks.md can set the wasm figure against this one.
// The anchor: the level's Box2D world bare, stepped through as many frames.
void Level4AsThePageTimesIt(benchmark::State& state) {
    constexpr int kFrames = 600;
    LevelFrame level("Level4", nullptr);
    if (!level.ok()) {
        state.SkipWithError("the scene did not open");
        return;
    }
    RawFrame raw(level);
    double ours = 0, rawSum = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        std::string error;
        auto timing = timeSceneFrames("Level4", kFrames, kFrame, error);
        if (!timing) {
            state.SkipWithError(error.c_str());
            return;
        }
        ours += timing->microsecondsPerFrame;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) raw.step();
        rawSum += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kFrames;
        ++runs;
    }
    state.counters["ours_us_per_frame"] = ours / static_cast<double>(runs);
    state.counters["raw_us_per_frame"] = rawSum / static_cast<double>(runs);
    state.counters["ratio"] = ours / rawSum;
}
BENCHMARK(Level4AsThePageTimesIt)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace quillo::bench
