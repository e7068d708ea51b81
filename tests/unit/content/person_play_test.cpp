// Every level of the build list played the way a finger or a mouse plays it: on phone and
// tablet screen sizes, at 30, 60 and 120 frames per second, with devices that report motion
// once or four times a frame, swipes of 0.15 s to 0.8 s drive every mechanism the scene holds
// (found in the scene, not listed here) and a tap stops it. In a hint run the same hands
// change nothing, and the hint still solves the level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "core/callback_entry.h"
#include "core/scene_change.h"
#include "core/scene_object.h"
#include "level/level_manager.h"
#include "level/toy.h"
#include "mechanisms/auto_seer_controller.h"
#include "mechanisms/conveyor_belt.h"
#include "mechanisms/conveyor_belt_controller.h"
#include "mechanisms/motor.h"
#include "mechanisms/slider.h"
#include "mechanisms/stick_controller.h"
#include "person_input.h"
#include "person_player.h"
#include "platform/input/gestures.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"
#include "rope/rope.h"

namespace quillo::testing {
namespace {

namespace fs = std::filesystem;

const Size kSizes[] = {{540, 960}, {1080, 1920}, {1080, 2400}, {1536, 2048}};
const double kFrameRates[] = {30, 60, 120};
const int kMovesPerFrame[] = {1, 4};
const double kShortest = 0.15, kLongest = 0.8;
const double kBetween[] = {0.3, 0.5};  // one of them per hand, in turn
constexpr float kSwipeUnits = 2.5f;    // across a belt, as a person swipes it

// A sideways swipe of `units` world units across an object's picture, towards +x or -x.
struct Swipe {
    Vec2 from, to;
};
Swipe sideways(Player& p, const SceneObject& o, float direction, float units = kSwipeUnits) {
    Vec2 c = pictureCentre(o);
    // A short belt is swiped along what there is of it.
    if (auto picture = pictureBounds(o)) units = std::min(units, 0.9f * (picture->max.x - picture->min.x));
    Vec2 a = screenPoint(p.world(), o, {c.x - direction * units / 2, c.y});
    Vec2 b = screenPoint(p.world(), o, {c.x + direction * units / 2, c.y + 0.05f * units});  // a hand drifts
    // A finger stays on the glass: where the picture runs off a narrow screen, the swipe runs
    // over the part that shows.
    float shift = 0, margin = 0.02f * static_cast<float>(p.width);
    float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    if (lo < margin) shift = margin - lo;
    else if (hi > static_cast<float>(p.width) - margin) shift = static_cast<float>(p.width) - margin - hi;
    return {a + Vec2{shift, 0}, b + Vec2{shift, 0}};
}

std::vector<double> durations(int handIndex) { return {kShortest, kBetween[handIndex % 2], kLongest}; }

// --- the mechanisms, each played by one hand -------------------------------------------------

void playBelts(Player& p, const Hand& hand, const std::vector<double>& times) {
    for (auto* controller : p.world().findAll<ConveyorBeltController>()) {
        SceneObject& o = controller->sceneObject();
        auto* belt = o.getComponent<ConveyorBelt>();
        ASSERT_TRUE(belt) << o.path();
        SCOPED_TRACE("belt " + o.path());
        for (double t : times) {
            for (float dir : {1.0f, -1.0f}) {
                Swipe s = sideways(p, o, dir);
                p.gesture(hand, s.from, s.to, t);
                EXPECT_EQ(belt->direction(), dir) << "a swipe of " << t << " s towards " << dir;
                p.tap(hand, screenPoint(p.world(), o, pictureCentre(o)));
                EXPECT_EQ(belt->direction(), 0) << "a tap stops it";
            }
        }
    }
}

void playVelocityBelts(Player& p, const Hand& hand, const std::vector<double>& times) {
    for (auto* seer : p.world().findAll<AutoSeerController>()) {
        SceneObject& o = seer->sceneObject();
        if (!o.getComponent<PanGesture>()) continue;  // driven by a stick, not by hand
        SCOPED_TRACE("velocity belt " + o.path());
        for (double t : times) {
            for (float dir : {1.0f, -1.0f}) {
                Swipe s = sideways(p, o, dir);
                p.gesture(hand, s.from, s.to, t);
                EXPECT_TRUE(seer->sweeping()) << "a swipe of " << t << " s towards " << dir;
                EXPECT_EQ(seer->Direction, -dir) << "a swipe of " << t << " s towards " << dir;
                p.tap(hand, screenPoint(p.world(), o, pictureCentre(o)));
                EXPECT_FALSE(seer->sweeping()) << "a tap stops it";
            }
        }
    }
}

// The link nearest the middle of the rope that a touch on it reaches (others may be hidden
// behind another mechanism's picture, or off the screen).
RopeSegment* visibleLink(Player& p, Rope& rope) {
    const auto& links = rope.Segments;
    size_t middle = links.size() / 2;
    for (size_t step = 0; step < links.size(); ++step)
        for (size_t i : {middle + step, middle - std::min(middle, step)}) {
            if (i >= links.size() || !links[i]) continue;
            SceneObject& o = links[i]->sceneObject();
            Vec2 at = screenPoint(p.world(), o, o.transform().position().xy());
            if (at.x < 0 || at.x > static_cast<float>(p.width)) continue;
            SceneObject* hit = p.session->inputSystem->hitAt(at);
            if (hit && hit->transform().parent() == &rope.sceneObject()) return links[i].get();
        }
    return nullptr;
}

bool offScreen(Player& p, Rope& rope) {
    for (auto& link : rope.Segments) {
        if (!link) continue;
        Vec2 at = screenPoint(p.world(), link->sceneObject(), link->transform().position().xy());
        if (at.x >= 0 && at.x <= static_cast<float>(p.width)) return false;
    }
    return true;
}

void playRopes(Player& p, const Hand& hand, const std::vector<double>& times) {
    for (auto* rope : p.world().findAll<Rope>()) {
        if (!rope->interactable || rope->Segments.size() < 3) continue;
        SCOPED_TRACE("rope " + rope->sceneObject().path());
        if (offScreen(p, *rope)) {
            // Without a screen fit a narrow screen cuts the level's sides off; nobody can
            // touch what it does not show.
            ::testing::Test::RecordProperty("off screen", rope->sceneObject().path());
            continue;
        }
        for (double t : times) {
            for (auto status : {Rope::RopeStatus::MovingForward, Rope::RopeStatus::MovingBackward}) {
                // A link the player can see halfway along, dragged along its leg: towards the
                // start is forwards.
                RopeSegment* link = visibleLink(p, *rope);
                ASSERT_TRUE(link) << "no link of the rope can be touched";
                Vec2 at = link->transform().position().xy();
                Vec2 towardsStart = rotated({0, 1}, link->transform().rotation());
                float sign = status == Rope::RopeStatus::MovingForward ? 1.0f : -1.0f;
                Vec2 from = screenPoint(p.world(), link->sceneObject(), at);
                Vec2 to = screenPoint(p.world(), link->sceneObject(), at + towardsStart * (sign * 1.2f));
                p.gesture(hand, from, to, t);
                EXPECT_EQ(rope->Status, status) << "a drag of " << t << " s, sign " << sign;
                link = visibleLink(p, *rope);
                ASSERT_TRUE(link);
                p.tap(hand, screenPoint(p.world(), link->sceneObject(), link->transform().position().xy()));
                EXPECT_EQ(rope->Status, Rope::RopeStatus::Stationary) << "a tap stops it";
            }
        }
    }
}

void playSliders(Player& p, const Hand& hand, double t) {
    for (auto* slider : p.world().findAll<Slider>()) {
        SceneObject& o = slider->sceneObject();
        SCOPED_TRACE("slider " + o.path());
        float start = slider->startPosition().x;
        float right = start + slider->MaxRightXDisplacement, left = start - slider->MaxLeftXDisplacement;
        float worst = 0;  // how far beyond a limit it ever stood
        auto watch = [&] {
            float x = o.transform().position().x;
            worst = std::max({worst, x - right, left - x});
        };
        double travel = (right - left) / slider->MovementSpeed + 1;
        for (float dir : {1.0f, -1.0f}) {
            Swipe s = sideways(p, o, dir, 1.5f);
            p.gesture(hand, s.from, s.to, t, watch);
            EXPECT_NE(slider->Status, Slider::SliderStatus::Stationary) << "a swipe towards " << dir;
            wait(p.world(), travel, hand.fps, watch);
            EXPECT_EQ(slider->Status, Slider::SliderStatus::Stationary) << "it stops at its limit";
            EXPECT_NEAR(o.transform().position().x, dir > 0 ? right : left, 0.02f) << "towards " << dir;
        }
        // Back towards the middle, stopped by a tap on the way.
        Swipe s = sideways(p, o, 1, 1.5f);
        p.gesture(hand, s.from, s.to, t, watch);
        EXPECT_EQ(slider->Status, Slider::SliderStatus::MovingForward);
        p.tap(hand, screenPoint(p.world(), o, pictureCentre(o)));
        EXPECT_EQ(slider->Status, Slider::SliderStatus::Stationary) << "a tap stops it";
        float x = o.transform().position().x;
        EXPECT_LT(x, right);
        EXPECT_GT(x, left);
        EXPECT_LE(worst, 1e-3f) << "it never leaves its track";
    }
}

// Screen pixels of a stick's step: it counts pixels of the 720-wide reference field.
float stepPixels(Player& p, const StickController& stick) {
    Camera* camera = Camera::showing(p.world(), stick.sceneObject().layer());
    const Screen* screen = p.world().services().find<Screen>();
    return stick.PixelsPerStep / (camera && screen ? camera->referencePixelsPerPixel(*screen) : 1);
}

void playSticks(Player& p, const Hand& hand, const std::vector<double>& times) {
    using State = StickController::StickState;
    for (auto* stick : p.world().findAll<StickController>()) {
        SceneObject& o = stick->sceneObject();
        SCOPED_TRACE("stick " + o.path());
        // One step's length and a half, as a person drags until it clicks over.
        float pixels = stepPixels(p, *stick) * 1.5f;
        struct Step {
            float dir;
            State after;
        };
        const Step steps[] = {{1, State::Right}, {-1, State::Normal}, {-1, State::Left}, {1, State::Normal}};
        for (double t : times)
            for (const Step& s : steps) {
                Vec2 from = screenPoint(p.world(), o, pictureCentre(o));
                p.gesture(hand, from, from + Vec2{s.dir * pixels, 0}, t);
                EXPECT_EQ(stick->State(), s.after) << "a drag of " << t << " s towards " << s.dir;
            }
    }
}

// A motor's plank: a press held on one half drives the motor to tip that half down for as
// long as it is held (up to the plank's limit); letting go hands the plank back to the
// motor's own setting: held where it is, or turned back.
void playMotors(Player& p, const Hand& hand, const std::vector<double>& times) {
    for (auto* motor : p.world().findAll<Motor>()) {
        SceneObject& o = motor->sceneObject();
        auto* joint = o.getComponent<HingeJoint2D>();
        ASSERT_TRUE(joint) << o.path();
        SCOPED_TRACE("motor " + o.path());
        const float lower = std::min(joint->lowerAngle(), joint->upperAngle());
        const float upper = std::max(joint->lowerAngle(), joint->upperAngle());
        for (double t : times)
            for (const char* half : {"Right", "Left"}) {
                const bool right = std::string(half) == "Right";
                SceneObject* zone = p.world().find(o.path() + "/" + half);
                ASSERT_TRUE(zone) << half;
                Vec2 at = screenPoint(p.world(), *zone, zone->transform().position().xy());
                float before = joint->jointAngle();
                float heldSpeed = 0;
                int frame = 0;
                p.gesture(hand, at, at, t, [&] {  // pressed and held still
                    if (frame++ == 0) heldSpeed = joint->motorSpeed();
                });
                float after = joint->jointAngle();
                if (right) {
                    EXPECT_LT(heldSpeed, 0) << "held " << t << " s on the right half";
                } else {
                    EXPECT_GT(heldSpeed, 0) << "held " << t << " s on the left half";
                }
                if (right ? before > lower + 1 : before < upper - 1) {  // room to turn that way
                    EXPECT_GT(std::abs(after - before), 0.3f) << "held " << t << " s on the " << half << " half";
                    EXPECT_EQ(after < before, right) << "the half pressed goes down";
                }
                EXPECT_NE(joint->motorSpeed(), heldSpeed) << "let go, the press no longer drives it";
                float letGo = joint->motorSpeed();
                wait(p.world(), 0.5, hand.fps);
                float later = joint->jointAngle();
                if (letGo == 0) {
                    EXPECT_NEAR(later, after, 0.5f) << "it stays where it was let go";
                } else if (letGo > 0 ? after < upper - 1 : after > lower + 1) {
                    EXPECT_EQ(later > after, letGo > 0) << "it turns back";
                    EXPECT_GT(std::abs(later - after), 0.3f) << "it turns back";
                }
                EXPECT_GE(joint->jointAngle(), lower - 1);
                EXPECT_LE(joint->jointAngle(), upper + 1);
            }
    }
}

// Hoppers: tap gestures that run a stick's box drop. A tap lets a crate fall.
std::vector<TapGesture*> hoppers(World& world) {
    std::vector<TapGesture*> out;
    for (auto* tap : world.findAll<TapGesture>())
        for (const CallbackEntry& e : tap->onRecognized.entries)
            if (e.operation == "GenerateRandomBoxes") {
                out.push_back(tap);
                break;
            }
    return out;
}

void playHoppers(Player& p, const Hand& hand) {
    for (auto* tap : hoppers(p.world())) {
        SceneObject& o = tap->sceneObject();
        SCOPED_TRACE("hopper " + o.path());
        size_t before = p.world().findAll<RigidBody2D>().size();
        p.tap(hand, screenPoint(p.world(), o, pictureCentre(o)));
        wait(p.world(), 0.1, hand.fps);
        EXPECT_GT(p.world().findAll<RigidBody2D>().size(), before) << "a tap drops a crate";
    }
}

// --- normal play ----------------------------------------------------------------------------

struct Place {
    std::string scene;
    Size size;
};

class PersonPlay : public ::testing::TestWithParam<Place> {};

TEST_P(PersonPlay, EveryMechanismAnswersAPersonsHandAtEveryPaceAndRate) {
    const Place& place = GetParam();
    Player p(place.size, place.scene + "-" + std::to_string(place.size.width));
    ASSERT_TRUE(p.session) << p.error;
    int handIndex = 0;
    for (double fps : kFrameRates)
        for (int moves : kMovesPerFrame) {
            Hand hand{fps, moves, handIndex % 2 == 1};
            SCOPED_TRACE(hand.text());
            ASSERT_TRUE(p.start(place.scene, hand)) << p.error;
            auto times = durations(handIndex);
            playBelts(p, hand, times);
            playVelocityBelts(p, hand, times);
            playRopes(p, hand, times);
            playSticks(p, hand, times);
            playHoppers(p, hand);
            playSliders(p, hand, times[static_cast<size_t>(handIndex) % times.size()]);
            playMotors(p, hand, times);
            ++handIndex;
        }
}

std::vector<Place> places() {
    std::vector<Place> out;
    for (auto& scene : levelScenes())
        for (Size s : kSizes) out.push_back({scene, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, PersonPlay, ::testing::ValuesIn(places()),
                         [](const ::testing::TestParamInfo<Place>& i) {
                             return i.param.scene + "_" + std::to_string(i.param.size.width) + "x" +
                                    std::to_string(i.param.size.height);
                         });

TEST(PersonSlider, Level4sSliderStaysOnItsTrackUnderAThreeSecondPanToTheRightAt120Fps) {
    Player p({1080, 1920}, "slider-long-pan");
    ASSERT_TRUE(p.session) << p.error;
    Hand hand{120, 1, false};
    ASSERT_TRUE(p.start("Level4", hand)) << p.error;
    Slider* slider = p.world().findFirst<Slider>();
    ASSERT_TRUE(slider);
    SceneObject& o = slider->sceneObject();
    float right = slider->startPosition().x + slider->MaxRightXDisplacement;
    float furthest = o.transform().position().x;
    auto watch = [&] { furthest = std::max(furthest, o.transform().position().x); };
    // Three seconds of one slow pan to the right: every frame's update asks for MoveRight.
    Vec2 from = screenPoint(p.world(), o, pictureCentre(o));
    p.gesture(hand, from, from + Vec2{0.4f * static_cast<float>(p.width), 0}, 3.0, watch);
    wait(p.world(), 1.0, hand.fps, watch);
    EXPECT_LE(furthest, right + 1e-4f) << "beyond its right limit";
    EXPECT_NEAR(o.transform().position().x, right, 1e-3f) << "it ends on the limit";
    EXPECT_EQ(slider->Status, Slider::SliderStatus::Stationary);
    for (Rope* rope : {slider->LeftRope.get(), slider->RightRope.get()})
        if (rope) {
            EXPECT_EQ(rope->Speed().x, 0) << "the ropes stop with it";
        }
}

// --- one gesture is not enough ---------------------------------------------------------------

// From Level 11 on no single gesture finishes a level. Each one a player could make on the
// fresh level is tried alone: a swipe either way on every belt, velocity belt and slider, a
// drag either way along every rope, a step either way on every stick, a held press on either
// half of every motor's plank; then the level gets time to play it out.
enum class MoveKind { Swipe, Rope, Stick, Press };
struct OneMove {
    MoveKind kind;
    std::string path;
    float dir;  // +1 / -1 (for a press: +1 the right half, -1 the left)
};

std::vector<OneMove> singleMoves(World& world) {
    std::vector<OneMove> out;
    auto both = [&](MoveKind kind, const SceneObject& o) {
        for (float dir : {1.0f, -1.0f}) out.push_back({kind, o.path(), dir});
    };
    for (auto* c : world.findAll<ConveyorBeltController>()) both(MoveKind::Swipe, c->sceneObject());
    for (auto* c : world.findAll<AutoSeerController>())
        if (c->sceneObject().getComponent<PanGesture>()) both(MoveKind::Swipe, c->sceneObject());
    for (auto* c : world.findAll<Slider>()) both(MoveKind::Swipe, c->sceneObject());
    for (auto* c : world.findAll<Rope>())
        if (c->interactable && c->Segments.size() >= 3) both(MoveKind::Rope, c->sceneObject());
    for (auto* c : world.findAll<StickController>()) both(MoveKind::Stick, c->sceneObject());
    for (auto* c : world.findAll<Motor>()) both(MoveKind::Press, c->sceneObject());
    return out;
}

void make(Player& p, const Hand& hand, const OneMove& m) {
    SceneObject* o = p.world().find(m.path);
    ASSERT_TRUE(o) << m.path;
    switch (m.kind) {
        case MoveKind::Swipe: {
            Swipe s = sideways(p, *o, m.dir, o->getComponent<Slider>() ? 1.5f : kSwipeUnits);
            p.gesture(hand, s.from, s.to, 0.3);
            break;
        }
        case MoveKind::Rope: {
            Rope* rope = o->getComponent<Rope>();
            RopeSegment* link = visibleLink(p, *rope);
            ASSERT_TRUE(link) << m.path;
            Vec2 at = link->transform().position().xy();
            Vec2 towardsStart = rotated({0, 1}, link->transform().rotation());
            p.gesture(hand, screenPoint(p.world(), link->sceneObject(), at),
                      screenPoint(p.world(), link->sceneObject(), at + towardsStart * (m.dir * 1.2f)), 0.3);
            break;
        }
        case MoveKind::Stick: {
            Vec2 from = screenPoint(p.world(), *o, pictureCentre(*o));
            p.gesture(hand, from, from + Vec2{m.dir * 1.5f * stepPixels(p, *o->getComponent<StickController>()), 0}, 0.3);
            break;
        }
        case MoveKind::Press: {
            SceneObject* zone = p.world().find(m.path + (m.dir > 0 ? "/Right" : "/Left"));
            ASSERT_TRUE(zone) << m.path;
            Vec2 at = screenPoint(p.world(), *zone, zone->transform().position().xy());
            p.gesture(hand, at, at, 2.0);  // held until the plank is at its limit
            break;
        }
    }
}

int levelNumber(const std::string& scene) { return std::atoi(scene.c_str() + std::string("Level").size()); }

class OneGesture : public ::testing::TestWithParam<std::string> {};

TEST_P(OneGesture, NoSingleGestureFinishesTheLevel) {
    const std::string& scene = GetParam();
    Player p({1080, 1920}, scene + "-one-gesture");
    ASSERT_TRUE(p.session) << p.error;
    Hand hand{60, 1, false};
    ASSERT_TRUE(p.start(scene, hand, false, true)) << p.error;
    std::vector<OneMove> moves = singleMoves(p.world());
    ASSERT_FALSE(moves.empty());
    for (const OneMove& m : moves) {
        SCOPED_TRACE(m.path + (m.dir > 0 ? " +" : " -"));
        ASSERT_TRUE(p.start(scene, hand, false, true)) << p.error;
        make(p, hand, m);
        bool finished = false;
        wait(p.world(), 25, hand.fps, [&] {
            LevelManager* manager = LevelManager::manager.get();
            finished = finished || (manager && manager->ToysCount > 0 && manager->CollectedToys == manager->ToysCount);
        });
        EXPECT_FALSE(finished) << "one gesture finished " << scene;
    }
}

std::vector<std::string> laterLevels() {
    std::vector<std::string> out;
    for (auto& scene : levelScenes())
        if (levelNumber(scene) > 10) out.push_back(scene);
    return out;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OneGesture);  // until the content reaches Level 11
INSTANTIATE_TEST_SUITE_P(Levels, OneGesture, ::testing::ValuesIn(laterLevels()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// --- hint runs ------------------------------------------------------------------------------

// What the hint run has made of the level so far: every body's place and every mechanism's state.
std::vector<float> snapshot(World& world) {
    std::vector<float> out;
    for (auto* body : world.findAll<RigidBody2D>()) {
        const Transform& t = body->sceneObject().transform();
        out.insert(out.end(), {t.position().x, t.position().y, t.rotation()});
    }
    for (auto* belt : world.findAll<ConveyorBelt>()) out.push_back(belt->direction());
    for (auto* seer : world.findAll<AutoSeerController>()) out.insert(out.end(), {seer->sweeping() ? 1.0f : 0.0f, seer->Direction});
    for (auto* slider : world.findAll<Slider>()) out.push_back(static_cast<float>(slider->Status));
    for (auto* rope : world.findAll<Rope>())
        out.insert(out.end(), {static_cast<float>(rope->Status), rope->Speed().x, rope->Speed().y});
    for (auto* stick : world.findAll<StickController>()) out.push_back(static_cast<float>(stick->State()));
    for (auto* joint : world.findAll<HingeJoint2D>()) out.insert(out.end(), {joint->motorSpeed(), joint->useMotor() ? 1.0f : 0.0f});
    return out;
}

// Every hand a player could lay on the level's mechanisms, by mouse and by finger in turn.
void meddle(Player& p, double fps, const std::function<void()>& eachFrame) {
    int turn = 0;
    auto hand = [&] { return Hand{fps, 1 + 3 * (turn % 2), turn++ % 2 == 0}; };
    auto swipeEach = [&](auto objects, float units) {
        for (auto* c : objects)
            for (float dir : {1.0f, -1.0f}) {
                Swipe s = sideways(p, c->sceneObject(), dir, units);
                p.gesture(hand(), s.from, s.to, 0.3, eachFrame);
            }
    };
    swipeEach(p.world().findAll<ConveyorBeltController>(), kSwipeUnits);
    swipeEach(p.world().findAll<AutoSeerController>(), kSwipeUnits);
    swipeEach(p.world().findAll<Slider>(), 1.5f);
    for (auto* rope : p.world().findAll<Rope>())
        for (auto& link : rope->Segments) {
            if (!link || link.get() != rope->Segments[rope->Segments.size() / 2].get()) continue;
            SceneObject& o = link->sceneObject();
            Vec2 at = o.transform().position().xy();
            Vec2 along = rotated({0, 1}, o.transform().rotation());
            p.gesture(hand(), screenPoint(p.world(), o, at), screenPoint(p.world(), o, at + along * 1.2f), 0.3, eachFrame);
        }
    for (auto* motor : p.world().findAll<Motor>())
        for (const char* half : {"Right", "Left"})
            if (SceneObject* zone = p.world().find(motor->sceneObject().path() + "/" + half)) {
                Vec2 at = screenPoint(p.world(), *zone, zone->transform().position().xy());
                p.gesture(hand(), at, at, 0.4, eachFrame);
            }
    for (auto* tap : hoppers(p.world())) {
        SceneObject& o = tap->sceneObject();
        Vec2 at = screenPoint(p.world(), o, pictureCentre(o));
        p.gesture(hand(), at, at, 0.08, eachFrame);
    }
    for (auto* stick : p.world().findAll<StickController>()) {
        Vec2 from = screenPoint(p.world(), stick->sceneObject(), pictureCentre(stick->sceneObject()));
        for (float dir : {1.0f, -1.0f, -1.0f})
            for (bool mouse : {true, false})  // a desktop mouse and a finger
                p.gesture(Hand{fps, 1, mouse}, from, from + Vec2{dir * 1.5f * stepPixels(p, *stick), 0}, 0.3,
                          eachFrame);
    }
}

struct HintRun {
    std::vector<std::vector<float>> frames;
    bool finished = false;
};

HintRun runHint(const std::string& scene, double fps, bool withHands) {
    HintRun run;
    Player p({1080, 1920}, scene + "-hint-" + std::to_string(static_cast<int>(fps)) + (withHands ? "-hands" : ""));
    EXPECT_TRUE(p.session) << p.error;
    if (!p.session || !p.start(scene, Hand{fps, 1, true}, true)) return run;
    auto record = [&] { run.frames.push_back(snapshot(p.world())); };
    if (withHands) meddle(p, fps, record);
    for (int i = 0; i < static_cast<int>(60 * fps) && !run.finished; ++i) {
        if (i >= static_cast<int>(run.frames.size())) {
            p.world().step(1.0 / fps);
            record();
        }
        LevelManager* manager = LevelManager::manager.get();
        run.finished = manager && manager->ToysCount > 0 && manager->CollectedToys == manager->ToysCount;
    }
    return run;
}

class PersonHint : public ::testing::TestWithParam<std::string> {};

TEST_P(PersonHint, AHintRunIgnoresEveryHandAndStillSolvesTheLevelAtEveryRate) {
    for (double fps : kFrameRates) {
        SCOPED_TRACE(std::to_string(static_cast<int>(fps)) + " fps");
        HintRun untouched = runHint(GetParam(), fps, false);
        EXPECT_TRUE(untouched.finished) << "the hint brings every toy into the goal";
        HintRun meddled = runHint(GetParam(), fps, true);
        EXPECT_TRUE(meddled.finished);
        size_t frames = std::min(untouched.frames.size(), meddled.frames.size());
        ASSERT_GT(frames, 0u);
        size_t firstDifferent = frames;
        for (size_t i = 0; i < frames && firstDifferent == frames; ++i)
            if (untouched.frames[i] != meddled.frames[i]) firstDifferent = i;
        EXPECT_EQ(firstDifferent, frames) << "the player's hands changed the hint run at frame " << firstDifferent;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PersonHint, ::testing::ValuesIn(levelScenes()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
}  // namespace quillo::testing
