// Test behaviours and a world for tutorials and gesture indicators: a watched behaviour with
// a flag, an enumeration and a number, and a probe that records when its object is shown and
// when it goes (as world events, which outlive the object).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../core/test_world.h"
#include "core/behaviour.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "hints/hint_mode_controller.h"
#include "hints/hint_types.h"
#include "hints/tutorial_types.h"
#include "platform/render/render_layer.h"

namespace quillo::testing {

enum class Mood { Calm = 0, Busy = 1, Done = 2 };

class Watched : public Behaviour {
public:
    bool ready = false;
    Mood mood = Mood::Calm;
    int count = 0;
};

class ShowProbe : public Behaviour {
public:
    void onEnable() override { world().recordEvent("shown", sceneObject().name()); }
    void onDestroy() override { world().recordEvent("gone", sceneObject().name()); }
};

inline void registerTutorialTestTypes(Registry& r) {
    registerRenderTypes(r);
    registerHintTypes(r);
    registerTutorialTypes(r);
    r.enumeration<Mood>("Mood", {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}, {"Done", Mood::Done}});
    r.component<Watched>("Watched")
        .base<Behaviour>()
        .field("ready", &Watched::ready)
        .field("mood", &Watched::mood)
        .field("count", &Watched::count);
    r.component<ShowProbe>("ShowProbe").base<Behaviour>();
}

struct TutorialWorld {
    explicit TutorialWorld(const std::string& label) : files(label) {
        HintModeController::CurrentMode.reset();
    }
    ~TutorialWorld() { HintModeController::CurrentMode.reset(); }

    // Opens a world on one scene "Level" with the given objects; `hintRun` carries a marker
    // with its show flag on into it, as a hint run does.
    void open(const std::string& objectsJson, bool hintRun = false) {
        files.scene("Level", "{\"objects\": " + objectsJson + "}");
        files.buildList(R"(["Level"])");
        w.open();
        layer = &w.world->addSystem<RenderLayer>(*w.world, *w.content, w.log, Screen{400, 800});
        if (hintRun) {
            SceneObject& holder = w.world->createObject("HintMode");
            holder.addComponent<HintModeController>().inShowMode = true;
            w.world->makePersistent(holder);
        }
        std::vector<ContentFault> faults;
        ASSERT_TRUE(w.world->loadSceneNow("Level", &faults)) << (faults.empty() ? "" : faults[0].text());
    }
    World& world() { return *w.world; }
    template <class T>
    T& at(const char* path) {
        return w.component<T>(path);
    }
    // "shown:Name" and "gone:Name" in the order they happened, with their game times.
    std::vector<std::string> happenings() const {
        std::vector<std::string> out;
        for (auto& e : w.world->events())
            if (e.kind == "shown" || e.kind == "gone") out.push_back(e.kind + ":" + e.detail.get<std::string>());
        return out;
    }
    double timeOf(const std::string& what) const {
        for (auto& e : w.world->events())
            if (e.kind + ":" + (e.detail.is_string() ? e.detail.get<std::string>() : "") == what) return e.time;
        return -1;
    }

    TestContent files;
    TestWorld w{files, registerTutorialTestTypes};
    RenderLayer* layer = nullptr;
};

}  // namespace quillo::testing
