// A behaviour for core tests that records its hooks and exposes fields of every kind.
#pragma once

#include <string>
#include <vector>

#include "core/behaviour.h"
#include "core/callback_list.h"
#include "core/type_builder.h"
#include "core/scene_object.h"

namespace quillo::testing {

enum class Mood { Calm = 0, Busy = 1, Done = 2 };

struct Step {
    std::string label;
    float delay = 0;
};

// An inline function's static is a single object across all sources that include this header. It
// grows until a test clears it, so fixtures that compare it must do so before loading a scene.
inline std::vector<std::string>& hookTrace() {
    static std::vector<std::string> trace;
    return trace;
}

class Probe : public Behaviour {
public:
    int count = 0;
    float speed = 1.5f;
    std::string label;
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    std::vector<Step> steps;
    Ref<SceneObject> other;
    Ref<Probe> partner;
    CallbackList onDone;
    // This counter and frames are not registered as fields, so scene content can neither set nor
    // name them.
    int physicsSteps = 0;
    int frames = 0;

    // Uses the object's bare name, not its path: the hook of A/A1 reads "A1.create". Objects
    // sharing a name cannot be told apart in the trace.
    void note(const std::string& hook) { hookTrace().push_back(sceneObject().name() + "." + hook); }
    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onFrame() override {
        // Only the first frame is traced, so running many frames does not flood the list; frames
        // still counts them all.
        if (frames++ == 0) note("frame");
    }
    void onPhysicsStep() override { ++physicsSteps; }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void Add(int n) { count += n; }
    void Rename(std::string text) { label = std::move(text); }
    void Bump() { ++count; }
};

// Behaviour must be in the registry already, since a kind whose base is unknown is refused.
inline void registerProbe(Registry& r) {
    r.enumeration<Mood>("Mood", {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}, {"Done", Mood::Done}});
    r.record<Step>("Step").field("label", &Step::label).field("delay", &Step::delay);
    r.component<Probe>("Probe")
        .base<Behaviour>()
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("mood", &Probe::mood)
        .field("numbers", &Probe::numbers)
        .field("steps", &Probe::steps)
        .field("other", &Probe::other)
        .field("partner", &Probe::partner)
        .field("onDone", &Probe::onDone)
        .op("Add", &Probe::Add)
        .op("Rename", &Probe::Rename)
        .op("Bump", &Probe::Bump);
}

}  // namespace quillo::testing
