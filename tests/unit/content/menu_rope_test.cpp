// The main menu's title sign on its two chains, played with a finger on the real scene at
// phone sizes: a touch on a link lights its chain link by link at the graded opacity, a drag
// on the sign or on a link swings it and it comes back to rest, the sign never reaches the
// buttons, the buttons still do what they did, an open panel keeps the chains out of reach,
// and with the clock stopped nothing moves. Everything is read from the world's dump.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../app/game_session.h"
#include "../app/sim_harness.h"
#include "app/commands.h"
#include "app/dump.h"
#include "app/session.h"
#include "core/scene_object.h"
#include "person_input.h"
#include "platform/render/atlas_registry.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace quillo::testing {
namespace {

namespace fs = std::filesystem;

// Plays the main menu in a live session at two screen sizes, feeding pointer events into the input
// queue and stepping the world at 60 frames a second. Positions, glow and grip state are read
// mainly from dumps taken before, during and after a gesture, and the helpers turn those dumps
// into link lists and pose maps that can be compared. Aiming uses the widgets' current screen
// boxes in pixels, while movement is measured in world units, so limits are scaled by the fitted
// size of the interface. One last test runs a scripted drag through the simulator instead.
struct ScreenSize {
    int width, height;
};

// The left chain has 8 links and the right one 9, which the tests below rely on when they pick
// links by index.
const char* const kChains[] = {"UI/ChainLeft", "UI/ChainRight"};

// Each test gets a new session with the menu already loaded and running, so no swing or held
// finger carries over from another test.
class MenuRope : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        const ScreenSize size = GetParam();
        game_.emplace("menu-rope-" + std::to_string(size.height), size.width, size.height);
        session_ = game_->session.get();
        ASSERT_TRUE(session_) << game_->error;
        ASSERT_TRUE(world().loadSceneNow("mainMenu"));
        wait(world(), 1.5, 60);  // the shutter opens
    }
    void TearDown() override { game_.reset(); }

    World& world() { return *session_->world; }
    InputQueue& input() { return session_->input; }
    // Builds the dump anew on every call, so a Json taken earlier keeps the state of its own
    // moment and can be compared with a later one.
    Json dump() { return dumpWorld(world(), Json::object()); }

    // The widget's box on the screen, as drawn now.
    PixelRect box(const std::string& path) {
        // Each step tolerates a null from the one before, so a missing object, widget or root all
        // end in the one failure below, with an empty box returned.
        SceneObject* o = world().find(path);
        UiWidget* widget = o ? o->getComponent<UiWidget>() : nullptr;
        UiRoot* root = widget ? widget->root() : nullptr;
        if (!root) {
            ADD_FAILURE() << "no widget " << path;
            return {};
        }
        return widget->toScreenBox(widget->localBox(), *root, screenOf(world())).dest;
    }
    // Computed from the current box, so for something that swings the point is right only for the
    // frame in which it was asked for.
    Vec2 centre(const std::string& path) {
        PixelRect r = box(path);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // World units per virtual pixel of the menu's interface as fitted to this screen.
    float unitsPerVirtualPixel() { return world().find("UI")->transform().localScale().y; }

    // Sends a press and no release: the finger stays down after the wait, so the caller can take a
    // dump while it holds. Pair it with lift.
    void hold(Vec2 at, double seconds) {
        input().push(PointerEvent{PointerEvent::Phase::Down, 1, at, false});
        wait(world(), seconds, 60);
    }
    // Steps one frame after queueing the release, so a dump taken right afterwards already shows
    // its effect.
    void lift(Vec2 at) {
        input().push(PointerEvent{PointerEvent::Phase::Up, 1, at, false});
        world().step(1.0 / 60);
    }
    // Performs a whole gesture, press to release. Equal start and end points make it a tap, which
    // is how the tests press buttons.
    void drag(Vec2 from, Vec2 to, double seconds, const std::function<void()>& eachFrame = {}) {
        perform(world(), input(), PersonGesture{from, to, seconds, 1, 60, false}, eachFrame);
    }

    std::optional<GameSession> game_;
    Session* session_ = nullptr;
};

// Returns a reference into the dump, or to a static empty object when the path is missing, so the
// reference is valid after the call in both cases.
const Json& objectIn(const Json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return o;
    static const Json missing = Json::object();
    ADD_FAILURE() << "no object " << path << " in the dump";
    return missing;
}

// The links of a chain, in chain order, as the dump lists them.
std::vector<std::string> linksIn(const Json& dump, const std::string& chain) {
    std::vector<std::string> out;
    for (auto& ref : objectIn(dump, chain)["components"]["UIRope"]["Segments"]) out.push_back(ref["path"]);
    return out;
}

// Keeps only x and y, in world units, because the menu's swing is judged in the plane.
Vec2 positionIn(const Json& dump, const std::string& path) {
    const Json& p = objectIn(dump, path)["position"];
    return {p[0].get<float>(), p[1].get<float>()};
}

// Every body of the sign and its chains, by path.
std::map<std::string, Vec2> poses(const Json& dump) {
    std::map<std::string, Vec2> out{{"UI/Logo", positionIn(dump, "UI/Logo")}};
    for (const char* chain : kChains)
        for (auto& link : linksIn(dump, chain)) out[link] = positionIn(dump, link);
    return out;
}

// The greatest straight-line distance any one body travelled: a shift of (3, 4) counts as 5. Every
// path in the first map must be in the second, since at() throws otherwise.
float largestMove(const std::map<std::string, Vec2>& from, const std::map<std::string, Vec2>& to) {
    float most = 0;
    for (auto& [path, p] : from) most = std::max(most, (to.at(path) - p).length());
    return most;
}

// A missing "enabled" entry counts as lit, so a dark link has to say false explicitly.
bool glowing(const Json& dump, const std::string& link) {
    return objectIn(dump, link + "/Glow")["components"]["UiSprite"].value("enabled", true);
}

// Strict comparisons, so boxes that only share an edge do not overlap: one ending at x 100 and one
// starting at x 100 give 100 > 100, which is false.
bool overlaps(const PixelRect& a, const PixelRect& b) {
    return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) && std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

// These boxes are what the swinging sign must stay clear of.
const char* const kButtons[] = {"UI/Buttons/Play", "UI/Buttons/Settings", "UI/Buttons/Credits", "UI/Buttons/Makers",
                                "UI/Buttons/Quit"};

TEST_P(MenuRope, EveryPieceOfTheChainsIsDrawnFromTheAtlas) {
    auto* atlases = world().services().find<AtlasRegistry>();
    ASSERT_NE(atlases, nullptr);
    int pieces = 0;
    // The lambda calls itself for each child, which is why it is held in a std::function and
    // captured by reference.
    std::function<void(SceneObject&)> look = [&](SceneObject& o) {
        for (auto* sprite : o.getComponents<UiSprite>()) {
            EXPECT_TRUE(atlases->sprite(sprite->atlas.name, sprite->spriteName))
                << o.path() << " draws " << sprite->atlas.name << "/" << sprite->spriteName << ", which is not there";
            ++pieces;
        }
        for (auto* c : o.transform().children()) look(*c);
    };
    for (const char* chain : kChains) look(*world().find(chain));
    // Two sprites for each of the 8 + 9 links makes 34. The exact count also catches a chain that
    // lost its pieces, where the loop would have nothing to complain about.
    EXPECT_EQ(pieces, 2 * (8 + 9)) << "a link and its highlight each";
}

TEST_P(MenuRope, ATouchOnALinkLightsItsChainAtTheGradedOpacity) {
    Json before = dump();
    const std::vector<std::string> left = linksIn(before, "UI/ChainLeft");
    ASSERT_EQ(left.size(), 8u);
    for (const char* chain : kChains)
        for (auto& link : linksIn(before, chain)) EXPECT_FALSE(glowing(before, link)) << link << " lit before any touch";

    // The sixth link, well below the start segment, so the check covers links above and below the
    // finger.
    const std::string touched = left[5];
    hold(centre(touched), 0.3);
    Json held = dump();
    EXPECT_TRUE(objectIn(held, touched)["components"]["UIRopeGrip"]["held"].get<bool>());
    // Starts below zero so that the first link, whose level is expected to be 0, still passes the
    // strictly greater test.
    float previous = -1;
    for (auto& link : left) {
        const Json& c = objectIn(held, link)["components"];
        float level = c["UIRopeSegment"]["Level"].get<float>();
        EXPECT_TRUE(glowing(held, link)) << link;
        const Json& glow = objectIn(held, link + "/Glow")["components"]["UiSprite"]["color"];
        EXPECT_FLOAT_EQ(glow[3].get<float>(), level) << link << ": its highlight's opacity is its Level";
        // Three channels that each go up to 1 can add up to 3 only if all of them are full.
        EXPECT_EQ(glow[0].get<float>() + glow[1].get<float>() + glow[2].get<float>(), 3.0f) << "white";
        EXPECT_GT(level, previous) << link << ": the opacity grows down the chain";
        previous = level;
    }
    // Lit and invisible at once: the start link's highlight is enabled but has opacity 0, so the
    // enabled flag alone does not show how bright a link looks.
    EXPECT_EQ(objectIn(held, left[0] + "/Glow")["components"]["UiSprite"]["color"][3].get<float>(), 0.0f)
        << "the start segment's highlight is fully transparent";
    for (auto& link : linksIn(held, "UI/ChainRight")) EXPECT_FALSE(glowing(held, link)) << "the other chain stays dark";

    lift(centre(touched));
    Json after = dump();
    for (auto& link : left) EXPECT_FALSE(glowing(after, link)) << link << " still lit after the finger lifted";
    EXPECT_FALSE(objectIn(after, touched)["components"]["UIRopeGrip"]["held"].get<bool>());
}

TEST_P(MenuRope, DraggingTheSignSwingsItClearOfTheButtonsAndItSettlesBack) {
    // Taken before any touch; every later distance is measured from these poses.
    const auto rest = poses(dump());
    const Vec2 restSign = rest.at("UI/Logo");
    std::vector<PixelRect> buttons;
    for (const char* b : kButtons) buttons.push_back(box(b));
    // Collected over all watched frames and asserted once at the end, so a single frame of overlap
    // is enough to fail without a message per frame.
    bool clear = true;
    auto watch = [&] {
        PixelRect sign = box("UI/Logo");
        for (auto& b : buttons) clear = clear && !overlaps(sign, b);
    };

    const Vec2 from = centre("UI/Logo");
    // A quarter of the width: 135 pixels on the 540 pixel screen, which at 0.75 pixels per virtual
    // pixel is 180 virtual pixels. The 60 demanded below leaves room for the sign to lag behind
    // the finger.
    const float reach = static_cast<float>(GetParam().width) * 0.25f;
    hold(from, 0.1);  // a finger resting on the sign lights both chains
    Json held = dump();
    for (const char* chain : kChains)
        for (auto& link : linksIn(held, chain)) EXPECT_TRUE(glowing(held, link)) << link;
    // The resting finger is lifted before the drag, because drag sends a press of its own with the
    // same pointer.
    lift(from);
    drag(from, from + Vec2{reach, 0}, 0.5, watch);
    Json let = dump();
    // Turns limits given in virtual pixels into world units, so the same numbers hold on both
    // screens.
    const float px = unitsPerVirtualPixel();
    EXPECT_GT(positionIn(let, "UI/Logo").x - restSign.x, 60 * px) << "the sign followed the finger";
    EXPECT_GT(largestMove(rest, poses(let)), 60 * px) << "the chains moved with it";
    for (const char* chain : kChains)
        for (auto& link : linksIn(let, chain)) EXPECT_FALSE(glowing(let, link)) << link << " still lit when let go";

    // Let go, it swings back through the rest position to the other side.
    float leftmost = positionIn(let, "UI/Logo").x;
    // The extreme is sampled in every frame, since a dump at the end of the wait could miss the
    // moment the sign is furthest over.
    wait(world(), 2.0, 60, [&] {
        watch();
        leftmost = std::min(leftmost, world().find("UI/Logo")->transform().position().x);
    });
    EXPECT_LT(leftmost, restSign.x - 5 * px) << "no swing past the rest position";
    // Together with the two seconds above, the sign has ten seconds to come to rest within 1.5
    // virtual pixels.
    wait(world(), 8.0, 60, watch);
    EXPECT_LT(largestMove(rest, poses(dump())), 1.5f * px) << "the sign and chains did not come back to rest";
    EXPECT_TRUE(clear) << "the sign covered a button";
}

TEST_P(MenuRope, DraggingALinkSwingsItsChainAndItSettlesBack) {
    const auto rest = poses(dump());
    const std::vector<std::string> right = linksIn(dump(), "UI/ChainRight");
    ASSERT_EQ(right.size(), 9u);
    // A link in the lower part of the chain, pulled left by 15 percent of the width, which is 81
    // pixels on the narrow screen.
    const std::string link = right[6];
    const Vec2 from = centre(link);
    const float reach = static_cast<float>(GetParam().width) * 0.15f;
    drag(from, from - Vec2{reach, 0}, 0.4);
    Json let = dump();
    const float px = unitsPerVirtualPixel();
    EXPECT_LT(positionIn(let, link).x - rest.at(link).x, -40 * px) << "the link followed the finger";
    // Measured as a length, because a pull on one chain may lift or turn the sign's path rather
    // than move it purely sideways.
    EXPECT_GT((positionIn(let, "UI/Logo") - rest.at("UI/Logo")).length(), 5 * px) << "the sign felt the pull";
    wait(world(), 10.0, 60);
    // Covers both chains and the sign, not just the link that was pulled.
    EXPECT_LT(largestMove(rest, poses(dump())), 1.5f * px);
}

TEST_P(MenuRope, TheButtonsStillWorkWithTheChainsThere) {
    // A tap on the sign still drops boxes, once the first drop is over and before the next.
    auto boxes = [this] {
        // Boxes already marked for destruction are left out, so one that is on its way out does
        // not hide or imitate a new drop.
        int n = 0;
        for (auto& o : world().objects()) n += o->name().rfind("MenuBox", 0) == 0 && !o->destroyPending();
        return n;
    };
    // Added to the 1.5 seconds of the setup, the tap comes four seconds into the scene.
    wait(world(), 2.5, 60);
    int before = boxes();
    Vec2 sign = centre("UI/Logo");
    drag(sign, sign, 0.1);
    wait(world(), 1.0, 60);
    EXPECT_GT(boxes(), before) << "the tap on the sign dropped nothing";

    // With the settings panel open the chains are out of reach too.
    Vec2 settings = centre("UI/Buttons/Settings");
    drag(settings, settings, 0.1);
    wait(world(), 0.5, 60);
    // If the panel did not open, the check below would be testing the chains with nothing in front
    // of them, so the test ends here.
    ASSERT_TRUE(world().find("UI/Settings")->activeSelf()) << "the settings button did not open its panel";
    Json before2 = dump();
    const std::string link = linksIn(before2, "UI/ChainLeft")[5];
    // The dump has to be taken while the finger is still down, because a link goes dark on release
    // whether or not it answered.
    hold(centre(link), 0.2);
    EXPECT_FALSE(glowing(dump(), link)) << "a chain behind the open panel answered";
    lift(centre(link));
}

TEST_P(MenuRope, PlayStillLeadsToTheWorldSelection) {
    Vec2 play = centre("UI/Buttons/Play");
    // Press and release at the same point; the two seconds afterwards give the scene change time
    // to happen.
    drag(play, play, 0.1);
    wait(world(), 2.0, 60);
    EXPECT_EQ(world().sceneName(), "worldSelection");
}

TEST_P(MenuRope, AChainHeldWhilePlayIsTappedLetsGoWithTheScene) {
    const std::string link = linksIn(dump(), "UI/ChainRight")[5];
    const Vec2 on = centre(link);
    hold(on, 0.2);  // finger 1 stays on the chain
    ASSERT_TRUE(glowing(dump(), link));
    Vec2 play = centre("UI/Buttons/Play");
    input().push(PointerEvent{PointerEvent::Phase::Down, 2, play, false});
    // A frame runs between the second finger's press and release, so the button sees them as
    // separate events while finger 1 is still down.
    world().step(1.0 / 60);
    input().push(PointerEvent{PointerEvent::Phase::Up, 2, play, false});
    wait(world(), 2.0, 60);
    EXPECT_EQ(world().sceneName(), "worldSelection");
    // The release for finger 1 arrives after the menu has gone, so its grip no longer has a scene
    // to act in; the log check below shows whether that caused an error.
    lift(on);
    wait(world(), 0.2, 60);
    for (auto& e : world().log().entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
}

TEST_P(MenuRope, WithTheClockStoppedNothingMoves) {
    const auto rest = poses(dump());
    // Frames are still stepped and input is still delivered, only scaled time stands still.
    world().setTimeScale(0);
    const Vec2 from = centre("UI/Logo");
    drag(from, from + Vec2{static_cast<float>(GetParam().width) * 0.25f, 40}, 0.5);
    wait(world(), 1.0, 60);
    // Compared with exactly zero: no body may have shifted even by a rounding error.
    EXPECT_EQ(largestMove(rest, poses(dump())), 0.0f) << "something moved while the clock stood still";
    // Starting the clock again reveals a pull that was stored during the stop, which would show as
    // movement within the next second.
    world().setTimeScale(1);
    wait(world(), 1.0, 60);
    EXPECT_LT(largestMove(rest, poses(dump())), 0.5f * unitsPerVirtualPixel()) << "a drag made while stopped was kept";
}

// The drag of docs/images/feel-menu-rope.png, through `quillo sim`: a finger holds the sign
// aside, both chains lit, and nothing complains.
TEST(MenuRopeSim, TheDocsPicturesDragHoldsTheSignAsideWithBothChainsLit) {
    SimHarness sim("menu-rope-sim");
    Json d = sim.run({"--scene", "mainMenu", "--size", "540x960", "--seconds", "2.2", "--script",
                      std::string(QUILLO_TEST_FIXTURES) + "/menus/scripts/sign-drag-540x960.json"});
    for (auto& line : d["log"]) EXPECT_NE(line["level"], "error") << line["text"];
    // The run ends with the finger still down, so the grip must report that it is held.
    EXPECT_TRUE(objectIn(d, "UI/Logo")["components"]["UIRopeGrip"]["held"].get<bool>());
    // 72 screen pixels to the right at 0.75 per virtual pixel; the sign lags a little behind.
    const float px = 2.0f / 1280;
    EXPECT_GT(positionIn(d, "UI/Logo").x, 60 * px);
    for (const char* chain : kChains)
        for (auto& link : linksIn(d, chain)) EXPECT_TRUE(glowing(d, link)) << link;
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, MenuRope, ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 2400}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             // The size becomes the test's suffix, such as 540x960, so a failure
                             // names its screen.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace quillo::testing
