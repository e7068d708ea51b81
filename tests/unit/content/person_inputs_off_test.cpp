// When the player's input is off (a hint run, the pause menu) no hand reaches a mechanism,
// neither the mouse nor a finger, nor a drag of the stick; and the stick's step is the same
// stretch of the playing field on every screen. Played on the game's own levels.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "level/level_manager.h"
#include "mechanisms/conveyor_belt.h"
#include "mechanisms/conveyor_belt_controller.h"
#include "mechanisms/stick_controller.h"
#include "person_player.h"
#include "platform/input/input_source.h"

namespace quillo::testing {
namespace {

using State = StickController::StickState;

StickController* theStick(Player& p) { return p.world().findFirst<StickController>(); }

Vec2 stickCentre(Player& p, StickController& stick) {
    return screenPoint(p.world(), stick.sceneObject(), pictureCentre(stick.sceneObject()));
}

// A sideways drag of the stick, in screen pixels.
void dragStick(Player& p, const Hand& hand, float pixels, const std::function<void()>& eachFrame = {}) {
    Vec2 from = stickCentre(p, *theStick(p));
    p.gesture(hand, from, from + Vec2{pixels, 0}, 0.3, eachFrame);
}

// What the stick has made of its drags so far.
struct StickLook {
    State state;
    float gathered, tilt;
    bool operator==(const StickLook&) const = default;
};
StickLook look(const Ref<StickController>& s) {
    if (!s) return {State::Normal, -1, -1000};  // gone with its scene
    const SceneObject* pivot = s->sceneObject().transform().parent();
    return {s->State(), s->gatheredPixels(), pivot ? pivot->transform().rotation() : -1000};
}

void pressEscape(Player& p, double fps) {
    p.session->input.push(KeyEvent{Key::Escape, true});
    p.session->input.push(KeyEvent{Key::Escape, false});
    wait(p.world(), 1 / fps, fps);
}

TEST(PersonInputsOff, TheStickOfLevel5HearsNoDragOfMouseOrFingerDuringAHintRun) {
    const double fps = 60;
    const Hand hands[] = {{fps, 1, true}, {fps, 4, false}};
    // Each drag one and a half steps: in normal play every one of them leans the stick.
    const float step = 1.5f * 100 * 1080 / kReferenceFieldWidth;
    {
        Player p({1080, 1920}, "stick-normal");
        ASSERT_TRUE(p.session) << p.error;
        ASSERT_TRUE(p.start("Level5", hands[0])) << p.error;
        StickController* stick = theStick(p);
        ASSERT_TRUE(stick);
        dragStick(p, hands[0], step);
        EXPECT_EQ(stick->State(), State::Right) << "a mouse drag leans the stick";
        dragStick(p, hands[1], -step);
        EXPECT_EQ(stick->State(), State::Normal) << "a finger drag leans it back";
    }
    // The same drags in a hint run, against a run nobody touches, frame by frame.
    auto hintRun = [&](bool withHands) {
        std::vector<StickLook> frames;
        Player p({1080, 1920}, withHands ? "stick-hint-hands" : "stick-hint");
        EXPECT_TRUE(p.session) << p.error;
        if (!p.session || !p.start("Level5", hands[0], true)) return frames;
        Ref<StickController> stick = theStick(p);
        EXPECT_TRUE(stick);
        if (!stick) return frames;
        auto record = [&] { frames.push_back(look(stick)); };
        if (withHands) {
            // The pointers land on the stick itself: it is its own input that must stay deaf.
            SceneObject* hit = p.session->inputSystem->hitAt(stickCentre(p, *stick.get()));
            EXPECT_EQ(hit, &stick->sceneObject()) << (hit ? hit->path() : "nothing");
            for (float dir : {1.0f, -1.0f, -1.0f, 1.0f})
                for (const Hand& hand : hands) dragStick(p, hand, dir * step, record);
        } else {
            wait(p.world(), 8 * 0.32, fps, record);
        }
        while (frames.size() < 400) wait(p.world(), 1 / fps, fps, record);
        return frames;
    };
    std::vector<StickLook> untouched = hintRun(false), meddled = hintRun(true);
    ASSERT_FALSE(untouched.empty());
    ASSERT_EQ(untouched.size(), meddled.size());
    bool hintMovedIt = false;
    for (size_t i = 0; i < untouched.size(); ++i) {
        ASSERT_EQ(untouched[i], meddled[i]) << "the player's drags changed the stick at frame " << i;
        hintMovedIt = hintMovedIt || untouched[i].state != State::Normal;
    }
    EXPECT_TRUE(hintMovedIt) << "the hint itself leans the stick in that time";
}

// The player presses the back key in the middle of a drag: the drag's pointer belongs to the
// mechanism until it goes up, so only switching its source off keeps the rest of it out.
void gestureWithBackKey(Player& p, const Hand& hand, Vec2 from, Vec2 to, double seconds, int escapeFrame) {
    auto frames = pointerFrames(PersonGesture{from, to, seconds, hand.movesPerFrame, hand.fps, hand.mouse});
    for (size_t f = 0; f < frames.size(); ++f) {
        if (static_cast<int>(f) == escapeFrame) {
            p.session->input.push(KeyEvent{Key::Escape, true});
            p.session->input.push(KeyEvent{Key::Escape, false});
        }
        for (auto& e : frames[f]) p.session->input.push(e);
        p.world().step(1 / hand.fps);
    }
}

// With the mouse and the touch screen both on (a laptop with a touch screen), neither hand
// runs a mechanism once the level is paused or won, not even a drag begun before.
TEST(PersonInputsOff, NeitherMouseNorFingerDrivesAMechanismWhilePausedOrWon) {
    const double fps = 60;
    const Hand mouse{fps, 1, true}, finger{fps, 4, false};
    Player p({1080, 1920}, "paused");
    ASSERT_TRUE(p.session) << p.error;

    ASSERT_TRUE(p.start("Level2", mouse)) << p.error;
    auto* controller = p.world().findFirst<ConveyorBeltController>();
    ASSERT_TRUE(controller);
    SceneObject& o = controller->sceneObject();
    ConveyorBelt* belt = o.getComponent<ConveyorBelt>();
    Vec2 c = pictureCentre(o);
    // A slow swipe: its first frames move too little to start the belt; the whole of it starts it.
    Vec2 from = screenPoint(p.world(), o, {c.x - 1.2f, c.y}), to = screenPoint(p.world(), o, {c.x + 1.2f, c.y});
    LevelManager* manager = LevelManager::manager.get();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->State(), LevelState::Running);

    for (const Hand& hand : {mouse, finger}) {
        SCOPED_TRACE(hand.text());
        gestureWithBackKey(p, hand, from, to, 0.6, 3);
        ASSERT_EQ(manager->State(), LevelState::Paused);
        EXPECT_EQ(belt->direction(), 0) << "the drag went on driving the belt after the pause";
        pressEscape(p, fps);
        ASSERT_EQ(manager->State(), LevelState::Running);
        p.gesture(hand, from, to, 0.6);
        EXPECT_EQ(belt->direction(), 1) << "resumed, the belt did not hear the hand";
        p.tap(hand, screenPoint(p.world(), o, c));
        EXPECT_EQ(belt->direction(), 0);
    }

    // A source the device left off stays off after a pause.
    p.world().findByName(kTouchInputObjectName)->getComponent<MouseInput>()->setEnabled(false);
    pressEscape(p, fps);
    pressEscape(p, fps);
    p.gesture(mouse, from, to, 0.6);
    EXPECT_EQ(belt->direction(), 0) << "the mouse came back on with the resume";
    p.gesture(finger, from, to, 0.6);
    EXPECT_EQ(belt->direction(), 1);
    p.tap(finger, screenPoint(p.world(), o, c));
    p.world().findByName(kTouchInputObjectName)->getComponent<MouseInput>()->setEnabled(true);

    // Won (every toy in): the second before the winning screen shows is not for playing on.
    manager->CollectedToys = manager->ToysCount;
    wait(p.world(), 2 / fps, fps);
    ASSERT_EQ(manager->State(), LevelState::Finished);
    for (const Hand& hand : {mouse, finger}) {
        p.gesture(hand, from, to, 0.3);
        EXPECT_EQ(belt->direction(), 0) << "won, the belt heard a " << hand.text();
    }

    const float step = 1.5f * 100 * 1080 / kReferenceFieldWidth;
    ASSERT_TRUE(p.start("Level5", mouse)) << p.error;
    StickController* stick = theStick(p);
    ASSERT_TRUE(stick);
    Vec2 at = stickCentre(p, *stick);
    for (const Hand& hand : {mouse, finger}) {
        gestureWithBackKey(p, hand, at, at + Vec2{step, 0}, 0.6, 3);
        EXPECT_EQ(stick->State(), State::Normal) << "paused, the stick heard a " << hand.text();
        pressEscape(p, fps);
    }
    dragStick(p, finger, step);
    EXPECT_EQ(stick->State(), State::Right);
}

// The stick counts pixels of the 720-wide field the level was tuned on: just under a step does
// nothing and just over one leans it, on a small phone, a large one and a tablet alike.
TEST(PersonInputsOff, AStickStepIsTheSameStretchOfTheFieldOnEveryScreen) {
    const Size sizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1536, 2048}};
    for (Size size : sizes)
        for (auto [share, after] : {std::tuple{0.9f, State::Normal}, std::tuple{1.1f, State::Right}}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", " +
                         std::to_string(share) + " of a step");
            Player p(size, "stick-" + std::to_string(size.width) + "-" + std::to_string(static_cast<int>(share * 10)));
            ASSERT_TRUE(p.session) << p.error;
            const Hand hand{60, 4, false};
            ASSERT_TRUE(p.start("Level5", hand)) << p.error;
            StickController* stick = theStick(p);
            ASSERT_TRUE(stick);
            ASSERT_EQ(stick->PixelsPerStep, 100);
            // The field spans the whole width on these portrait screens.
            dragStick(p, hand, share * 100 * static_cast<float>(size.width) / kReferenceFieldWidth);
            EXPECT_EQ(stick->State(), after);
        }
}

}  // namespace
}  // namespace quillo::testing
