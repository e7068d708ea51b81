// A headless world with a UI system, a fake text renderer, a fixed screen and a recorder
// behaviour that callback lists and pointer listeners report to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "core/behaviour.h"
#include "core/callback_list.h"
#include "platform/render/screen.h"
#include "platform/ui/pointer_listener.h"
#include "platform/ui/label_renderer.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace quillo::testing {

// Text as a block of 8 px per byte at the requested size, so sizes are predictable.
class FakeTextRenderer : public LabelRenderer {
public:
    std::vector<std::string> rendered;
    std::shared_ptr<const Image> render(const std::string& utf8, const LabelStyle& style) override {
        // Empty text gives no image and leaves no entry in `rendered`; any other string is logged
        // on each call, repeats included.
        if (utf8.empty()) return nullptr;
        rendered.push_back(utf8);
        auto image = std::make_shared<Image>();
        Vec2 size = measure(utf8, style);
        // The image takes its size from measure(), so the two agree: "abc" at pixelSize 20 gives
        // 24 x 20 and 24 * 20 * 4 = 1920 bytes, all 255, which is opaque white.
        image->width = static_cast<int>(size.x);
        image->height = static_cast<int>(size.y);
        image->rgba.assign(static_cast<size_t>(image->width * image->height * 4), 255);
        return image;
    }
    // Width counts bytes, not characters: a two-byte UTF-8 letter measures 16 px.
    Vec2 measure(const std::string& utf8, const LabelStyle& style) override {
        return {static_cast<float>(8 * utf8.size()), static_cast<float>(style.pixelSize)};
    }
};

class Recorder : public Behaviour, public UiPointerListener {
public:
    int hits = 0, clicks = 0, dragStarts = 0, dragEnds = 0;
    std::vector<float> values;
    std::vector<Vec2> drags;
    void Hit() { ++hits; }
    void Took(float v) { values.push_back(v); }
    void onUiClick() override { ++clicks; }
    void onUiDragStart() override { ++dragStarts; }
    void onUiDrag(Vec2 d) override { drags.push_back(d); }
    void onUiDragEnd() override { ++dragEnds; }
};

inline void registerUiTestTypes(Registry& r) {
    registerUiTypes(r);
    // A callback reaches Hit and Took through these registered names, so renaming one here also
    // means renaming it in the scenes that use it.
    r.component<Recorder>("Recorder").base<Behaviour>().op("Hit", &Recorder::Hit).op("Took", &Recorder::Took);
}

class UiTest : public ::testing::Test {
protected:
    // `files` must stay declared before `w`, whose constructor takes it.
    TestContent files{"ui"};
    TestWorld w{files, registerUiTestTypes};
    FakeTextRenderer text;
    Screen screen{720, 1280};
    // Null until open() has run.
    UiSystem* ui = nullptr;

    // Opens a world on one scene "Main" with the given objects (a JSON list).
    void open(const std::string& objectsJson) {
        // The order matters: the scene is written before the world opens, and the screen and UI
        // system are in place before the scene loads. A failed load ends open() only; the test
        // body still carries on.
        files.buildList(R"(["Main"])");
        files.scene("Main", "{\"objects\": " + objectsJson + "}");
        w.open();
        w.world->services().provide<Screen>(&screen);
        ui = &w.world->addSystem<UiSystem>(*w.world, &text);
        std::vector<ContentFault> faults;
        ASSERT_TRUE(w.world->loadSceneNow("Main", &faults)) << (faults.empty() ? "" : faults[0].text());
    }
    void TearDown() override {
        // `screen` is declared after `w` and so is destroyed first; the world must let go of its
        // pointer before that. A test that never called open() may have no world.
        if (w.world) w.world->services().remove<Screen>();
    }

    World& world() { return *w.world; }
    template <class T>
    T& get(const char* path) {
        return w.component<T>(path);
    }
    // down(), move() and up() send pointer 0 as a mouse; call this directly for a second pointer
    // or a non-mouse one. The result is what the dispatch returned.
    bool pointer(PointerEvent::Phase phase, float x, float y, int id = 0, bool mouse = true) {
        return dispatchUiPointer(*w.world, PointerEvent{phase, id, {x, y}, mouse});
    }
    bool down(float x, float y) { return pointer(PointerEvent::Phase::Down, x, y); }
    bool move(float x, float y) { return pointer(PointerEvent::Phase::Move, x, y); }
    bool up(float x, float y) { return pointer(PointerEvent::Phase::Up, x, y); }
    void run(int frames, double dt = 1.0 / 60.0) { w.run(frames, dt); }
};

}  // namespace quillo::testing
