// The frame loop's own cost: many behaviours with frame and physics hooks, stepped at 60 Hz.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "bench_content.h"
#include "core/behaviour.h"
#include "core/type_builder.h"
#include "core/world.h"

namespace quillo::bench {
namespace {

// Each hook is a single increment, so the time measured is nearly all the loop's own work of
// reaching it.
class Ticker : public Behaviour {
public:
    int frames = 0, steps = 0;
    void onFrame() override { ++frames; }
    void onPhysicsStep() override { ++steps; }
};

// The base is built first and destroyed last, so the registry, content and log outlive the world
// made from them.
struct BenchWorld : BenchContent {
    std::unique_ptr<World> world;

    explicit BenchWorld(int behaviours) : BenchContent("frame-loop") {
        registry.component<Ticker>("Ticker").base<Behaviour>();
        world = std::make_unique<World>(registry, *content, log);
        for (int i = 0; i < behaviours; ++i) {
            SceneObject& o = world->createObject("Ticker");
            o.addComponent<Ticker>();
        }
        world->step(1.0 / 60);  // starts everything
    }
};

void FrameLoop(benchmark::State& state) {
    BenchWorld w(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) w.world->step(1.0 / 60);  // vectors reach their working size
    std::size_t before = allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        w.world->step(1.0 / 60);
        ++frames;
    }
    std::size_t allocations = allocationCount() - before;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // A rate divides the count by the elapsed seconds and the inversion turns that into seconds
    // per behaviour: 1000 frames of 100 behaviours in 1 ms is 100,000 calls, shown as 10 ns.
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(frames * state.range(0)), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameLoop)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace quillo::bench

BENCHMARK_MAIN();
