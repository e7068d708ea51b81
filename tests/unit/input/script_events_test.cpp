/*
 * Checks the handlers that turn scripted JSON events into pointer and key input. A handler is
 * looked up by its kind and called at once; it only fills the input queue, and the recognisers
 * hear of it when a frame runs. Some tests therefore read the queue before any frame, and others
 * run frames and look at the probe or the escape state.
 */
#include <gtest/gtest.h>

#include "core/script_events.h"
#include "input_test_world.h"
#include "platform/input/input_script_events.h"

namespace quillo::testing {
namespace {

class ScriptEventsTest : public InputTest {
protected:
    void SetUp() override {
        registerInputScriptEvents(events);
        load(kGestureScene);
    }
    // A fatal assertion leaves only this helper, not the calling test. That is enough to keep a
    // missing handler from being called through a null pointer.
    void play(const char* kind, const Json& event) {
        const ScriptEvents::Handler* h = events.find(kind);
        ASSERT_NE(h, nullptr) << kind;
        (*h)(*w.world, event);
    }
    ScriptEvents events;
};

TEST_F(ScriptEventsTest, PointerEventsGoIntoTheQueueInScreenPixels) {
    play("pointer-down", Json{{"world", {1, 2}}});
    play("pointer-move", Json{{"screen", {10, 20}}, {"pointer", 2}});
    play("pointer-up", Json{{"world", {0, 0}}, {"layer", "Default"}, {"pointer", 0}, {"source", "touch"}});
    auto& q = input->queue().pointers();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].phase, PointerEvent::Phase::Down);
    // The screen centre is (360, 640) and a unit is 128 px with y pointing down, so world (1, 2)
    // becomes (488, 384).
    EXPECT_EQ(q[0].screen, (Vec2{360 + 128, 640 - 256}));
    EXPECT_TRUE(q[0].fromMouse);
    EXPECT_EQ(q[1].screen, (Vec2{10, 20}));
    EXPECT_EQ(q[1].pointerId, 2);
    EXPECT_FALSE(q[1].fromMouse) << "pointers other than 0 are fingers";
    EXPECT_EQ(q[2].phase, PointerEvent::Phase::Up);
    // Pointer 0 would count as the mouse by default, as in the first event; the "source" entry
    // overrides that.
    EXPECT_FALSE(q[2].fromMouse);
}

TEST_F(ScriptEventsTest, ScriptedTapAndPanReachTheRecognisers) {
    play("pointer-down", Json{{"world", {0, 0}}});
    play("pointer-up", Json{{"world", {0, 0}}});
    w.run(1);
    // The whole drag is queued at once and handled in a single frame. The test adds up the updates
    // and does not rely on how many there are.
    play("drag", Json{{"world", {{"from", {0, 0}}, {"to", {1, 0}}}}, {"steps", 4}});
    w.run(1);
    auto& p = probe("Belt");
    EXPECT_EQ(std::count(p.heard.begin(), p.heard.end(), "TapGesture Recognized"), 1);
    float dx = 0;
    for (auto d : p.panWorld) dx += d.x;
    EXPECT_NEAR(dx, 1, 1e-3);
}

TEST_F(ScriptEventsTest, DragPushesDownStepsAndUp) {
    // One step means a single move, straight to the end point, between the Down and the Up.
    play("drag", Json{{"screen", {{"from", {100, 500}}, {"to", {350, 500}}}}, {"steps", 1}});
    auto& q = input->queue().pointers();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].phase, PointerEvent::Phase::Down);
    EXPECT_EQ(q[1].screen, (Vec2{350, 500}));
    EXPECT_EQ(q[2].phase, PointerEvent::Phase::Up);
}

TEST_F(ScriptEventsTest, EscapeGoesDownForOneFrame) {
    play("escape", Json::object());
    w.run(1);
    EXPECT_TRUE(input->escapeWentDown());
    w.run(1);
    EXPECT_FALSE(input->escapeWentDown());
}

TEST_F(ScriptEventsTest, MalformedEventsAreRefusedWithAClearMessage) {
    struct Case {
        const char* kind;
        Json event;
        const char* message;
    };
    // Each message is only a part of the expected text, searched for within the full error.
    for (const Case& c : {Case{"pointer-down", Json::object(), "needs \"world\": [x, y] or \"screen\""},
                          Case{"pointer-down", Json{{"world", {1}}}, "\"world\" must be [x, y]"},
                          Case{"pointer-down", Json{{"world", {1, 2}}, {"layer", "Nope"}}, "unknown layer 'Nope'"},
                          Case{"pointer-down", Json{{"world", {1, 2}}, {"layer", "UI"}}, "no active camera shows layer 'UI'"},
                          Case{"pointer-up", Json{{"screen", {1, 2}}, {"pointer", "x"}}, "\"pointer\" must be"},
                          Case{"pointer-up", Json{{"screen", {1, 2}}, {"source", "pen"}}, "\"source\" must be"},
                          Case{"drag", Json{{"screen", {{"from", {0, 0}}}}}, "drag needs"},
                          Case{"drag", Json{{"screen", {{"from", {0, 0}}, {"to", {1, 1}}}}, {"steps", 0}}, "\"steps\""}}) {
        try {
            play(c.kind, c.event);
            // This failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << c.kind << " " << c.event.dump() << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
        }
    }
    // A drag without "to" or with 0 steps must be refused before its Down is queued, or a pointer
    // would stay down for good.
    EXPECT_TRUE(input->queue().pointers().empty()) << "nothing half pushed";
}

}  // namespace
}  // namespace quillo::testing
