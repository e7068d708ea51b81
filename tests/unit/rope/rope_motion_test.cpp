/*
 * Drives a rope of four links in a headless world and checks how its speed, status, announcements
 * and sound hang together. The bare operations MoveForward, MoveBackward and Stop change the speed
 * and leave the status; their On... counterparts set the status, announce the change and go on to
 * the speed and the sound unless a listener marks the event handled. A physics step checks the
 * displacement limits and passes the speed to the start link's body. SetUp builds the links before
 * the first frame and counts effect stops from after it. The wiring test at the end builds its own
 * worlds.
 */
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/input/gestures.h"
#include "rope_world.h"

namespace quillo::testing {
namespace {

using Status = Rope::RopeStatus;

int g_effectStops = 0;
void countEffectStop() { ++g_effectStops; }

constexpr const char* kSoundManager =
    R"({"name": "Sound", "components": [{"type": "AudioSource"}, {"type": "SoundManager", "BGMusic": ["intro", "menu", "level1"]}]})";

class RopeMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.load(std::string(kReferenceLink) + "," + kSoundManager + "," +
               ropeObject("Rope", R"(, "PositiveVelocity": [0, 2], "NegativeVelocity": [0, -1],
                   "MaxYDisplacement": 1, "MinYDisplacement": -1, "MaxXDisplacement": 1, "MinXDisplacement": -1)",
                          "[0, 3]"));
        // Four pitches of 0.512 make four links, built by UpdateSprites from these positions;
        // start() needs them, as it reads Segments[0].
        rope().positions = {Vec3(0, 0), Vec3(0, -4 * kPitch)};
        rope().UpdateSprites();
        w.a.run(1);  // everything starts
        g_effectStops = 0;
        ControlClass::Event_SFXStop().subscribe(countEffectStop);
    }
    Rope& rope() { return w.get<Rope>("Rope"); }
    SceneObject& start() { return rope().Segments[0]->sceneObject(); }
    // Who heard what, in order: "MovingForward MoveForward Rope status=1"
    void listen() {
        for (RopeEvent* e : {&rope().MovingForward, &rope().MovingBackward, &rope().Stopping})
            e->subscribe(w.obj("Sound"), [this](const RopeAnnouncement& a) {
                // Reads the status inside the handler, which shows that it is set before the event
                // goes out: a forward move gives "MoveForward Rope 1".
                heard.push_back(a.args.action->ActionName + " " + a.args.action->ObjectName + " " +
                                std::to_string(static_cast<int>(a.sender.Status)));
                times.push_back(a.args.action->Time);
                // Reads the flag at each event, so a test can switch between handled and unhandled
                // announcements without subscribing again.
                a.args.Handled = handle;
            });
    }
    std::vector<std::string> ropeClipPlays() { return w.a.playedClips("Rope"); }

    RopeWorld w{"rope-motion"};
    std::vector<std::string> heard;
    std::vector<float> times;
    bool handle = false;
};

TEST_F(RopeMotionTest, SpeedKeepsTheBasePartAndReplacesThePlayersContribution) {
    rope().SetSpeed({0.5f, 0});
    struct Step {
        void (Rope::*op)();
        Vec2 speed, equalizer;
    };
    // The equalizer is the negated velocity of the current move and is added before the next one.
    // From (0.5, 2) with (0, -2), MoveBackward gives 2 - 2 - 1 = -1 and a new equalizer of (0, 1),
    // so moves replace each other and repeats do not add up.
    const Step steps[] = {
        {&Rope::MoveForward, {0.5f, 2}, {0, -2}},  {&Rope::MoveForward, {0.5f, 2}, {0, -2}},
        {&Rope::MoveBackward, {0.5f, -1}, {0, 1}}, {&Rope::Stop, {0.5f, 0}, {0, 0}},
        {&Rope::Stop, {0.5f, 0}, {0, 0}},
    };
    for (const Step& s : steps) {
        (rope().*s.op)();
        EXPECT_EQ(rope().Speed(), s.speed);
        EXPECT_EQ(rope().equalizer(), s.equalizer);
        EXPECT_EQ(rope().Status, Status::Stationary) << "bare operations leave the status";
    }
    // An outside write during a move: the stop still takes the move's velocity away.
    rope().MoveForward();
    rope().SetSpeed({3, 5});
    // Adds the equalizer (0, -2) to whatever the speed is by then: (3, 5) becomes (3, 3), not the
    // (0.5, 0) from before the move.
    rope().Stop();
    EXPECT_EQ(rope().Speed(), (Vec2{3, 3}));
}

TEST_F(RopeMotionTest, LimitsStopOnlyBeyondThemAndOnlyInTheSpeedsDirection) {
    const Vec2 S = rope().startPosition();
    struct Case {
        const char* label;
        Vec2 offset;  // of the start segment from where it started
        Vec2 base;    // written from outside, then a forward move (0, 2) on top
        bool forward;
        Vec2 after;
    };
    // A limit counts only with the speed's sign: at x = -2 with speed (1, 2) the rope is already
    // coming back, so it keeps moving.
    const Case cases[] = {
        {"exactly at the top limit is not beyond", {0, 1}, {0, 0}, true, {0, 2}},
        {"beyond the top while rising", {0, 1.01f}, {0, 0}, true, {0, 0}},
        {"beyond the top while sinking", {0, 1.5f}, {0, 0}, false, {0, -1}},
        {"below the bottom while sinking", {0, -1.01f}, {0, 0}, false, {0, 0}},
        {"beyond the right limit while moving right", {1.01f, 0}, {1, 0}, true, {1, 0}},
        {"beyond the left limit while moving right", {-2, 0}, {1, 0}, true, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Uses up the last case's equalizer before the base is written. Left in place, it would be
        // taken off the new base later, the way (3, 5) turned into (3, 3) in the test above.
        rope().Stop();
        rope().SetSpeed(c.base);
        start().transform().setPosition(Vec3(S.x + c.offset.x, S.y + c.offset.y, 0));
        if (c.forward) rope().MoveForward();
        else rope().MoveBackward();
        int stopsBefore = g_effectStops;
        rope().onPhysicsStep();
        EXPECT_EQ(rope().Speed(), c.after);
        // The step writes the speed to the body after the limit check, so a stop takes effect in
        // the same step.
        EXPECT_EQ(start().getComponent<RigidBody2D>()->velocity(), c.after);
        EXPECT_EQ(rope().Status, Status::Stationary);
        // A stop is expected when the result differs from base plus move: at the right limit (1,
        // 0) + (0, 2) = (1, 2) against (1, 0).
        bool stopped = c.after != c.base + (c.forward ? Vec2{0, 2} : Vec2{0, -1});
        EXPECT_EQ(g_effectStops - stopsBefore, stopped ? 1 : 0);
    }
    // A base speed that keeps pointing beyond a limit stops the rope every step.
    rope().Stop();
    rope().SetSpeed({1, 0});
    start().transform().setPosition(Vec3(S.x + 2, S.y, 0));
    int stopsBefore = g_effectStops;
    // Stop removes just the player's part, which is zero here, so the speed stays (1, 0), still
    // points outwards and is stopped again on the next step.
    for (int i = 0; i < 3; ++i) rope().onPhysicsStep();
    EXPECT_EQ(g_effectStops - stopsBefore, 3);
    EXPECT_EQ(rope().Speed(), (Vec2{1, 0}));
}

TEST_F(RopeMotionTest, StatusFollowsTheAnnouncedOperationsAndEventsCarryTheirPayload) {
    listen();
    struct Step {
        void (Rope::*op)();
        Status after;
        const char* heard;  // nullptr: no event
        Vec2 speed;
    };
    // A repeated move in the same direction announces nothing, while a repeated stop is announced
    // again even from Stationary. Reversals go straight from one direction to the other.
    const Step steps[] = {
        {&Rope::OnMoveForward, Status::MovingForward, "MoveForward Rope 1", {0, 2}},
        {&Rope::OnMoveForward, Status::MovingForward, nullptr, {0, 2}},
        {&Rope::OnMoveBackward, Status::MovingBackward, "MoveBackward Rope 2", {0, -1}},
        {&Rope::OnMoveBackward, Status::MovingBackward, nullptr, {0, -1}},
        {&Rope::OnStopping, Status::Stationary, "Stop Rope 0", {0, 0}},
        {&Rope::OnStopping, Status::Stationary, "Stop Rope 0", {0, 0}},
        {&Rope::OnMoveBackward, Status::MovingBackward, "MoveBackward Rope 2", {0, -1}},
        {&Rope::OnMoveForward, Status::MovingForward, "MoveForward Rope 1", {0, 2}},
    };
    for (const Step& s : steps) {
        size_t before = heard.size();
        (rope().*s.op)();
        EXPECT_EQ(rope().Status, s.after);
        EXPECT_EQ(rope().Speed(), s.speed);
        if (s.heard) {
            ASSERT_EQ(heard.size(), before + 1);
            EXPECT_EQ(heard.back(), s.heard);
            EXPECT_FLOAT_EQ(times.back(), static_cast<float>(w.world().time()));
        } else {
            EXPECT_EQ(heard.size(), before);
        }
    }
}

// Handled means the listener has taken over: the rope sets its status but skips the speed change,
// the clip and the effect stop.
TEST_F(RopeMotionTest, AHandledAnnouncementKeepsOnlyItsNewStatus) {
    listen();
    handle = true;
    rope().OnMoveForward();
    EXPECT_EQ(rope().Status, Status::MovingForward);
    EXPECT_EQ(rope().Speed(), (Vec2{0, 0}));
    EXPECT_TRUE(ropeClipPlays().empty());
    handle = false;
    // Needs an unhandled move first, so that there is a speed of (0, -1) for the handled stop to
    // leave untouched.
    rope().OnMoveBackward();
    handle = true;
    int stops = g_effectStops;
    rope().OnStopping();
    EXPECT_EQ(rope().Status, Status::Stationary);
    EXPECT_EQ(rope().Speed(), (Vec2{0, -1})) << "a handled stop does not stop";
    EXPECT_EQ(g_effectStops, stops);
}

TEST_F(RopeMotionTest, TheRunningSoundStartsWithAMoveAndStopsWithAStop) {
    rope().OnMoveForward();
    rope().OnMoveBackward();  // already playing: not started again
    EXPECT_EQ(ropeClipPlays(), (std::vector<std::string>{"rope"}));
    EXPECT_TRUE(rope().sceneObject().getComponent<AudioSource>()->isPlaying());
    rope().OnStopping();
    EXPECT_FALSE(rope().sceneObject().getComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(w.a.events("audio-stop", "Rope").size(), 1u);
    // Bare moves are silent; the sound switch off keeps announced ones silent too.
    rope().MoveForward();
    w.a.store->setInt("Sound", 0);
    // The bare move above left the status Stationary, so this is a new announcement and not a
    // skipped repeat; the silence comes from the switch.
    rope().OnMoveForward();
    EXPECT_EQ(ropeClipPlays().size(), 1u);
}

TEST_F(RopeMotionTest, DragsOnALinkReadAgainstTheLinksAxis) {
    struct Case {
        const char* label;
        Vec3 movement;
        float rotation;
        LinkDrag expected;
    };
    const float c45 = 0.1f;
    // The angle is taken from the link's own up axis: under 45 degrees is forward, 135 and over is
    // backward. (0.099, 0.1) lies at about 44.7 degrees and (0.1, -0.099) at about 134.7. With a
    // rotation of 90 the axis points to (-1, 0), so a drag of (-0.2, 0) is at 0 degrees.
    const Case cases[] = {
        {"too short", {0, 0.04f, 0}, 0, LinkDrag::Ignored},
        {"0.05 in single precision is just over", {0, 0.05f, 0}, 0, LinkDrag::Forward},
        {"along the axis towards the start", {0, 0.2f, 0}, 0, LinkDrag::Forward},
        {"just inside 45", {0.099f, 0.1f, 0}, 0, LinkDrag::Forward},
        {"exactly 45 counts as backward", {c45, c45, 0}, 0, LinkDrag::Backward},
        {"across", {0.2f, 0, 0}, 0, LinkDrag::Ignored},
        {"just short of 135", {0.1f, -0.099f, 0}, 0, LinkDrag::Ignored},
        {"exactly 135", {c45, -c45, 0}, 0, LinkDrag::Backward},
        {"towards the end", {0, -0.3f, 0}, 0, LinkDrag::Backward},
        {"a turned link", {-0.2f, 0, 0}, 90, LinkDrag::Forward},
        {"a turned link, dragged the other way", {0.2f, 0.01f, 0}, 90, LinkDrag::Backward},
    };
    for (const Case& c : cases) EXPECT_EQ(classifyLinkDrag(c.movement, c.rotation), c.expected) << c.label;
}

// Announced moves must reach the speed change even with no sound manager in the world.
TEST_F(RopeMotionTest, WithoutASoundManagerTheRopeStillMoves) {
    w.obj("Sound").setActive(false);
    w.world().destroyImmediate(w.obj("Sound"));
    rope().OnMoveForward();
    EXPECT_EQ(rope().Speed(), (Vec2{0, 2}));
    rope().OnStopping();
    EXPECT_EQ(rope().Speed(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace quillo::testing

namespace quillo::testing {
namespace {

TEST(RopeWiringTest, ANonInteractableRopeHearsNoPressYetItsLinksStillHearPans) {
    for (bool interactable : {true, false}) {
        RopeWorld w("rope-wiring");
        w.load(std::string(kReferenceLink) + "," +
               ropeObject("Rope", std::string(R"(, "positions": [[0, 0], [0, -1.6]], "interactable": )") +
                                      (interactable ? "true" : "false")));
        w.get<Rope>("Rope").UpdateSprites();
        w.a.run(1);
        EXPECT_EQ(w.get<PressGesture>("Rope").stateChanged.empty(), !interactable);
        EXPECT_EQ(w.get<ReleaseGesture>("Rope").stateChanged.empty(), !interactable);
        EXPECT_FALSE(w.get<PanGesture>("Rope/seg_1_1").stateChanged.empty());
    }
}

}  // namespace
}  // namespace quillo::testing
