/*
 * Runs particle emitters and tweens inside a headless world and checks how they follow game time,
 * when they end and where they land in the draw order. One shared scene holds effects of different
 * lengths, and the tests step it by a chosen number of frames, so the expected state follows from
 * adding up frame times. State is read back through the components, the object transforms and the
 * renderer's draw list. A separate test feeds the loader impossible emitter values and expects the
 * scene to be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/particle_emitter.h"
#include "platform/render/tween.h"
#include "render_world.h"

namespace quillo::testing {
namespace {

// A one-shot pop, a steady fountain, a pulsing badge and a shaken camera, as a level uses them.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 4},
      {"type": "Tween", "channel": "Position", "shape": "Shake", "amount": [0.1, 0.1], "duration": 0.4}]},
  {"name": "Back", "components": [{"type": "SpriteRenderer", "atlas": "tiny", "sprite": "red",
      "color": [0.1, 1, 1, 1], "sortingOrder": 0}]},
  {"name": "Pop", "position": [1, 2], "components": [{"type": "ParticleEmitter", "atlas": "tiny", "sprite": "red",
      "burst": 20, "lifetime": 0.5, "speed": 3, "gravity": [0, -5], "sortingOrder": 1,
      "startColor": [0.5, 1, 1, 1], "endColor": [0.5, 1, 1, 1], "destroyWhenDone": true}]},
  {"name": "Front", "components": [{"type": "SpriteRenderer", "atlas": "tiny", "sprite": "red",
      "color": [0.9, 1, 1, 1], "sortingOrder": 2}]},
  {"name": "Fountain", "components": [{"type": "ParticleEmitter", "atlas": "tiny", "sprite": "red",
      "rate": 40, "duration": 1, "lifetime": 0.25, "speed": 1}]},
  {"name": "Badge", "components": [{"type": "Tween", "channel": "Scale", "shape": "Pulse", "amount": [0.5, 0.5],
      "duration": 0.5, "playOnStart": true}]}
]})";

// Holds copies rather than references, so a picture taken before a run can be compared with one
// taken after it.
struct Snapshot {
    std::vector<Particle> particles;
    Vec3 badgeScale;
    Vec3 cameraPosition;
    float badgeTime;
};

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override { r.open(kScene); }
    // Looked up afresh on every call because the object destroys itself when its burst is over; a
    // stored pointer would dangle. Null means it has gone.
    ParticleEmitter* pop() {
        SceneObject* o = r.world().find("Pop");
        return o ? o->getComponent<ParticleEmitter>() : nullptr;
    }
    ParticleEmitter& fountain() { return r.at<ParticleEmitter>("Fountain"); }
    Tween& badge() { return r.at<Tween>("Badge"); }
    Tween& shake() { return r.at<Tween>("Camera"); }
    // Needs the pop to be alive, since its pointer is used unchecked; take a snapshot only while
    // its 0.5 s have not run out.
    Snapshot snapshot() {
        return {pop()->particles(), r.world().find("Badge")->transform().localScale(),
                r.world().find("Camera")->transform().localPosition(), badge().elapsed()};
    }
    // Frames of 1/64 s keep every time exact in binary.
    void run(int frames) { r.run(frames, 1.0 / 64); }
    RenderWorld r{"effects"};
};

TEST_F(EffectsTest, EverythingStandsStillAtTimeScaleZeroAndGoesOnAfter) {
    // The shake has no playOnStart in the scene, unlike the badge, so it has to be started by
    // hand.
    shake().Play();
    run(8);  // 0.125 s
    ASSERT_NE(pop(), nullptr);
    EXPECT_EQ(pop()->particles().size(), 20u);
    EXPECT_TRUE(badge().playing());
    EXPECT_TRUE(shake().playing());
    Snapshot before = snapshot();
    // Both tweens must have left their rest pose by now, or the frozen comparisons below would
    // hold even if nothing had ever moved.
    EXPECT_NE(before.badgeScale.x, 1.0f);
    EXPECT_NE(before.cameraPosition, Vec3());
    size_t drawn = r.layer->renderer().drawList().items.size();
    int fountainEmitted = fountain().emittedCount();

    r.world().setTimeScale(0);
    run(64);  // a whole second of real time, none of game time
    Snapshot frozen = snapshot();
    ASSERT_EQ(frozen.particles.size(), before.particles.size());
    for (size_t i = 0; i < frozen.particles.size(); ++i) {
        // Compared exactly, without a tolerance: at time scale zero not even a tiny drift is
        // accepted.
        EXPECT_EQ(frozen.particles[i].position, before.particles[i].position) << "particle " << i;
        EXPECT_EQ(frozen.particles[i].age, before.particles[i].age) << "particle " << i;
    }
    EXPECT_EQ(frozen.badgeScale, before.badgeScale);
    EXPECT_EQ(frozen.cameraPosition, before.cameraPosition);
    EXPECT_EQ(frozen.badgeTime, before.badgeTime);
    EXPECT_EQ(fountain().emittedCount(), fountainEmitted);
    EXPECT_EQ(r.layer->renderer().drawList().items.size(), drawn);  // still on screen, unmoved

    r.world().setTimeScale(1);
    run(8);
    // Only 0.25 s of game time have passed in all, half the particles' lifetime, so index 0 still
    // exists.
    EXPECT_NE(pop()->particles()[0].position, before.particles[0].position);
}

TEST_F(EffectsTest, EffectsEndWhenTheirTimeIsUpAndLeaveThePoseAsItWas) {
    shake().Play();
    run(24);  // 0.375 s: the pop's particles (0.5 s) still fly
    ASSERT_NE(pop(), nullptr);
    EXPECT_FALSE(pop()->done());
    run(16);  // 0.625 s: the pop is over and its object gone
    EXPECT_EQ(pop(), nullptr);
    // By 0.625 s the badge (0.5 s) and the shake (0.4 s) have both run out and must have put back
    // the scale and position they were changing.
    EXPECT_FALSE(badge().playing());
    EXPECT_FALSE(shake().playing());
    EXPECT_FLOAT_EQ(r.world().find("Badge")->transform().localScale().x, 1.0f);
    Vec3 cam = r.world().find("Camera")->transform().localPosition();
    EXPECT_NEAR(cam.x, 0, 1e-6);
    EXPECT_NEAR(cam.y, 0, 1e-6);

    run(40);  // 1.25 s: the fountain emitted for its one second at 40 a second, then stopped
    EXPECT_FALSE(fountain().playing());
    // At 40 a second a 1/64 s frame is worth 0.625 of a particle, so the total may be one off
    // where the second ends.
    EXPECT_NEAR(fountain().emittedCount(), 40, 1);
    run(16);  // and its last particles have lived their quarter second
    EXPECT_TRUE(fountain().done());
    EXPECT_TRUE(r.world().find("Fountain"));  // not asked to go: it stays for the next Play
}

TEST_F(EffectsTest, ParticlesDrawWithTheirSortingOrderAmongSprites) {
    run(1);
    std::vector<int> tags;
    // Rounded rather than cut off, since a tint such as 0.9 is not exact in a float and could fall
    // just short of 9. The kind check also shows that particles are drawn as sprite items.
    for (auto& item : r.layer->renderer().drawList().items)
        if (item.kind == DrawItem::Kind::Sprite) tags.push_back(static_cast<int>(std::lround(item.color.r * 10)));
    // Back (order 0), the pop's 20 (order 1, tinted 0.5), Front (2); the fountain's few at order 0.
    auto first = std::find(tags.begin(), tags.end(), 5), last = std::find(tags.rbegin(), tags.rend(), 5).base();
    ASSERT_NE(first, tags.end());
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 5), 20);
    // Back's tag 1 must come before the first 5. The reverse search's base() is one past the last
    // 5, so Front's 9 may sit at that position or later.
    EXPECT_EQ(std::find(tags.begin(), tags.end(), 1) < first, true);
    EXPECT_EQ(std::find(tags.begin(), tags.end(), 9) >= last, true);
}

TEST(EffectsContent, ImpossibleValuesRefuseTheScene) {
    RenderWorld r("effects-faults");
    r.files.scene("Main", R"({"objects": [{"name": "E", "components": [
        {"type": "ParticleEmitter", "lifetime": 0, "rate": -1}]}]})");
    r.files.buildList(R"(["Main"])");
    r.w.open();
    // Set up by hand because RenderWorld::open would assert on the failed load this test is after.
    r.layer = &r.world().addSystem<RenderLayer>(r.world(), *r.w.content, r.w.log, Screen{400, 800});
    std::vector<ContentFault> faults;
    EXPECT_FALSE(r.w.world->loadSceneNow("Main", &faults));
    std::string all;
    // Joined into one text so that both bad fields must be reported by the same load, in whatever
    // order and in however many faults.
    for (auto& f : faults) all += f.text() + "\n";
    EXPECT_NE(all.find("lifetime"), std::string::npos) << all;
    EXPECT_NE(all.find("rate"), std::string::npos) << all;
}

}  // namespace
}  // namespace quillo::testing
