/*
 * Checks how a Rope turns its polyline into a chain of link objects. Tests set positions and other
 * fields on the rope, call UpdateSprites, and read the result from Segments, Lines, the child
 * objects and their hinge joints. UpdateStartJoint and UpdateEndJoint are also called alone on a
 * chain already built. Distances are mostly given in link pitches, so the whole part of a leg's
 * length is its number of links.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/scene_writer.h"
#include "rope_world.h"

namespace quillo::testing {
namespace {

using Type = RopeSegment::SegmentType;

// Polyline points in link pitches, from the rope's position.
std::vector<Vec3> inPitches(std::initializer_list<Vec2> points) {
    std::vector<Vec3> out;
    for (Vec2 p : points) out.push_back(Vec3(p.x * kPitch, p.y * kPitch, 0));
    return out;
}

class RopeBuildTest : public ::testing::Test {
protected:
    // ConnectEnd is on from the start, so a chain with an end link carries an attachment joint
    // there unless a test turns it off. The rope sits at (1, 2), so positions mistaken for world
    // points would show.
    void SetUp() override {
        w.load(std::string(kReferenceLink) + "," + ropeObject("Rope", R"(, "ConnectEnd": true)", "[1, 2]"));
    }
    Rope& rope() { return w.get<Rope>("Rope"); }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (auto& s : rope().Segments) out.push_back(s->sceneObject().name());
        return out;
    }
    std::vector<Type> types() {
        std::vector<Type> out;
        for (auto& s : rope().Segments) out.push_back(s->Type);
        return out;
    }
    // The tests rely on the order of this list: the joint to the previous link comes first and an
    // attachment joint after it.
    std::vector<HingeJoint2D*> joints(size_t link) { return rope().Segments[link]->sceneObject().getComponents<HingeJoint2D>(); }

    RopeWorld w{"rope-build"};
};

TEST_F(RopeBuildTest, LaysLinksLegByLegWithTheirNamesTypesAndLines) {
    struct Case {
        const char* label;
        std::vector<Vec3> positions;
        std::vector<std::string> names;
        std::vector<Type> types;
        std::vector<int> legCounts;
        bool endPinned;  // an end attachment joint beside the link joint
    };
    // A leg's link count is its length in pitches rounded down: 2.5 gives 2, 0.5 gives 0, 5.99
    // gives 5. In seg_3_0 the first number is the leg, counted from 1, and the second starts again
    // at 0 on each leg, so an empty leg leaves a gap in the names.
    const Case cases[] = {
        {"a leg shorter than a pitch makes no links; the next leg joins on",
         inPitches({{0, 0}, {0, -2.5f}, {0.5f, -2.5f}, {3.5f, -2.5f}}),
         {"seg_1_0", "seg_1_1", "seg_3_0", "seg_3_1", "seg_3_2"},
         {Type::Start, Type::Normal, Type::Normal, Type::Normal, Type::End},
         {2, 0, 3},
         true},
        {"an empty last leg leaves no end link", inPitches({{0, 0}, {0, -3}, {0.9f, -3}}),
         {"seg_1_0", "seg_1_1", "seg_1_2"},
         {Type::Start, Type::Normal, Type::Normal},
         {3, 0},
         false},
        {"a single link is the start and never the end", inPitches({{0, 0}, {0, -1.5f}}), {"seg_1_0"}, {Type::Start}, {1},
         false},
        {"5.99 pitches give 5 links", inPitches({{0, 0}, {5.99f, 0}}),
         {"seg_1_0", "seg_1_1", "seg_1_2", "seg_1_3", "seg_1_4"},
         {Type::Start, Type::Normal, Type::Normal, Type::Normal, Type::End},
         {5},
         true},
        {"one point makes nothing", inPitches({{0, 0}}), {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        rope().positions = c.positions;
        // The same rope serves the whole table, so a build must first clear the links of the case
        // before; the one-point case ends with no children.
        rope().UpdateSprites();
        EXPECT_EQ(names(), c.names);
        EXPECT_EQ(types(), c.types);
        ASSERT_EQ(rope().Lines.size(), c.legCounts.size());
        int start = 0;
        for (size_t i = 0; i < c.legCounts.size(); ++i) {
            const Line& line = rope().Lines[i];
            EXPECT_EQ(line.SegmentsCount, c.legCounts[i]);
            EXPECT_EQ(line.StartSegmentIndex, start);
            // The end index is inclusive, so an empty leg ends one before it starts. In the first
            // case leg 2 starts at 2 and ends at 1, and leg 3 also starts at 2.
            EXPECT_EQ(line.EndIndexSegment, start + c.legCounts[i] - 1);
            EXPECT_EQ(line.Start, c.positions[i]);
            start += c.legCounts[i];
        }
        EXPECT_EQ(w.obj("Rope").transform().children().size(), c.names.size());
        if (c.names.empty()) continue;
        // The unpinned start is kinematic and has no joint at all.
        EXPECT_TRUE(rope().Segments[0]->sceneObject().getComponent<RigidBody2D>()->isKinematic());
        EXPECT_TRUE(joints(0).empty());
        size_t last = c.names.size() - 1;
        if (last > 0) {
            EXPECT_EQ(joints(last).size(), c.endPinned ? 2u : 1u);
            HingeJoint2D* link = joints(last)[0];
            EXPECT_EQ(link->connectedBody(), rope().Segments[last - 1]->sceneObject().getComponent<RigidBody2D>());
            // The anchor lies 0.4 of the link height above this link's centre and 0.4 below the
            // previous one's, so in a straight chain the centres are 0.8 of a height apart and
            // neighbours overlap.
            EXPECT_NEAR(link->anchor().y, kLinkHeight * 0.5f - kLinkHeight * 0.1f, 1e-5);
            EXPECT_NEAR(link->connectedAnchor().y, kLinkHeight * 0.1f - kLinkHeight * 0.5f, 1e-5);
        }
    }
}

TEST_F(RopeBuildTest, LinksLieOnTheirLegTurnedBackTowardsTheStart) {
    rope().positions = inPitches({{0, 0}, {0, -2}, {2, -2}});
    rope().UpdateSprites();
    const Vec3 origin{1, 2, 0};
    struct Expect {
        Vec2 at;  // in pitches from the rope
        float rotation;
    };
    // A link's centre is half a pitch into its slot, hence 0.5 and 1.5. Its rotation is the leg's
    // direction plus 90 degrees: a leg going down is -90, giving 0, and a leg going right is 0,
    // giving 90.
    const Expect expected[] = {{{0, -0.5f}, 0}, {{0, -1.5f}, 0}, {{0.5f, -2}, 90}, {{1.5f, -2}, 90}};
    ASSERT_EQ(rope().Segments.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        Vec3 p = rope().Segments[i]->transform().position();
        EXPECT_NEAR(p.x, origin.x + expected[i].at.x * kPitch, 1e-5) << i;
        EXPECT_NEAR(p.y, origin.y + expected[i].at.y * kPitch, 1e-5) << i;
        EXPECT_NEAR(rope().Segments[i]->transform().rotation(), expected[i].rotation, 1e-4) << i;
        EXPECT_EQ(rope().Segments[i]->sceneObject().layer(), w.obj("Rope").layer());
        EXPECT_FALSE(rope().Segments[i]->Selection->enabled()) << "highlights start hidden";
    }
}

TEST_F(RopeBuildTest, TemplatesAlternateAlongTheWholeChainAcrossLegs) {
    rope().ChainParts = {TemplateRef{"Link"}, TemplateRef{"LinkB"}};
    rope().positions = inPitches({{0, 0}, {0, -3}, {2, -3}});
    rope().UpdateSprites();
    std::vector<std::string> highlights;
    for (auto& s : rope().Segments) highlights.push_back(s->Selection->sceneObject().name());
    // The legs hold 3 and 2 links. Link 3 opens the second leg and takes template 3 % 2 = 1,
    // HighlightB; counting afresh on each leg would have given Highlight.
    EXPECT_EQ(highlights, (std::vector<std::string>{"Highlight", "HighlightB", "Highlight", "HighlightB", "Highlight"}));
}

TEST_F(RopeBuildTest, BendLimitsCentreOnTheBendAndStraightLinksGetThirtyEachWay) {
    struct Case {
        const char* label;
        std::vector<Vec3> positions;
        float lower, upper;  // of the first link of leg 2
    };
    const float r = 3 * kPitch;
    // The bend is the new leg's direction minus the old one's, with limits 30 degrees either side:
    // 90 gives 60 to 120. From 170 to -170 it is -340, giving -370 to -310, where a wrapped bend
    // of 20 would give -10 to 50.
    const Case cases[] = {
        {"+90 degrees", inPitches({{0, 0}, {3, 0}, {3, 3}}), 60, 120},
        {"-90 degrees", inPitches({{0, 0}, {3, 0}, {3, -3}}), -120, -60},
        {"170 to -170 is not wrapped",
         {Vec3(0, 0), Vec3(r * std::cos(170 * kDegToRad), r * std::sin(170 * kDegToRad)),
          Vec3(r * std::cos(170 * kDegToRad) + r * std::cos(-170 * kDegToRad),
               r * std::sin(170 * kDegToRad) + r * std::sin(-170 * kDegToRad))},
         -370, -310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        rope().positions = c.positions;
        rope().UpdateSprites();
        ASSERT_EQ(rope().Segments.size(), 6u);
        // Link 0 is left out because the unpinned start has no joint to index. Link 3 is the first
        // of leg 2, after three links on leg 1.
        for (size_t i = 1; i < 6; ++i) {
            HingeJoint2D* joint = joints(i)[0];
            EXPECT_TRUE(joint->useLimits());
            EXPECT_NEAR(joint->lowerAngle(), i == 3 ? c.lower : -30, 1e-3) << i;
            EXPECT_NEAR(joint->upperAngle(), i == 3 ? c.upper : 30, 1e-3) << i;
        }
        EXPECT_TRUE(w.ruleFaults().empty()) << w.ruleFaults()[0].text();
    }
}

TEST_F(RopeBuildTest, MassesFallFromStartMassTowardsEndMassAndLevelsGradeByLeg) {
    rope().positions = inPitches({{0, 0}, {0, -10}});
    rope().UpdateSprites();
    ASSERT_EQ(rope().Segments.size(), 10u);
    for (size_t m = 0; m < 10; ++m) {
        // Mass drops by 0.1 a link from 1.5, so the tenth link weighs 0.6. Level runs from 0 to
        // 0.9 and does not reach 1 on a single leg.
        EXPECT_NEAR(rope().Segments[m]->sceneObject().getComponent<RigidBody2D>()->mass(), 1.5 - 0.1 * double(m), 1e-5) << m;
        EXPECT_FLOAT_EQ(rope().Segments[m]->Level, float(m) / 10.0f);
    }
    // On a later leg the index keeps counting across the chain.
    rope().positions = inPitches({{0, 0}, {0, -2}, {4, -2}});
    rope().UpdateSprites();
    // The chain index is divided by the count of the link's own leg, here 4, so Level can pass 1:
    // link 5 gives 1.25.
    EXPECT_FLOAT_EQ(rope().Segments[2]->Level, 2.0f / 4.0f);
    EXPECT_FLOAT_EQ(rope().Segments[5]->Level, 5.0f / 4.0f);
}

TEST_F(RopeBuildTest, ASecondBuildGivesTheSameChainAndDropsOtherChildren) {
    rope().positions = inPitches({{0, 0}, {0, -3}, {3, -3}});
    rope().UpdateSprites();
    Json first = writeObject(w.world(), w.obj("Rope"));
    w.world().createObject("Stray", &w.obj("Rope"));
    rope().UpdateSprites();
    EXPECT_EQ(writeObject(w.world(), w.obj("Rope")), first);
    EXPECT_EQ(w.obj("Rope").findChild("Stray"), nullptr);
}

TEST_F(RopeBuildTest, StartAndEndAttachmentsPinToTheirBodies) {
    rope().ConnectStart = true;
    rope().StartAnchor = {0, 0.1f};
    rope().ConnectedOnStartAnchor = {0.5f, 0};
    rope().positions = inPitches({{0, 0}, {0, -3}});
    // To the fixed world: the start is made kinematic and its joint removed again.
    rope().UpdateSprites();
    EXPECT_TRUE(joints(0).empty());
    EXPECT_TRUE(rope().Segments[0]->sceneObject().getComponent<RigidBody2D>()->isKinematic());

    // The anchor is made outside the rope, since a build drops the rope's other children and would
    // take the body with them.
    SceneObject& anchor = w.world().createObject("Anchor");
    auto& body = anchor.addComponent<RigidBody2D>();
    rope().ConnectedOnStart = Ref<RigidBody2D>(&body);
    rope().UpdateSprites();
    ASSERT_EQ(joints(0).size(), 1u);
    EXPECT_EQ(joints(0)[0]->connectedBody(), &body);
    EXPECT_EQ(joints(0)[0]->anchor(), (Vec2{0, 0.1f}));
    EXPECT_EQ(joints(0)[0]->connectedAnchor(), (Vec2{0.5f, 0}));
    EXPECT_FALSE(rope().Segments[0]->sceneObject().getComponent<RigidBody2D>()->isKinematic());

    // Body set but not asked to connect: neither kinematic nor pinned.
    rope().ConnectStart = false;
    rope().UpdateSprites();
    EXPECT_TRUE(joints(0).empty());
    EXPECT_FALSE(rope().Segments[0]->sceneObject().getComponent<RigidBody2D>()->isKinematic());
}

TEST_F(RopeBuildTest, JointRebuildsLeaveExactlyTheJointsAsked) {
    rope().positions = inPitches({{0, 0}, {0, -3}});
    rope().UpdateSprites();
    size_t last = rope().Segments.size() - 1;
    SceneObject& end = rope().Segments[last]->sceneObject();
    // Two surplus joints are added so that a rebuild which merely appended, or removed just one,
    // would fail the counts below.
    end.addComponent<HingeJoint2D>();
    end.addComponent<HingeJoint2D>();
    for (bool connectEnd : {true, false}) {
        rope().ConnectEnd = connectEnd;
        rope().UpdateEndJoint();
        auto list = joints(last);
        ASSERT_EQ(list.size(), connectEnd ? 2u : 1u);
        EXPECT_FALSE(list[0]->useLimits());
        EXPECT_EQ(list[0]->connectedBody(), rope().Segments[last - 1]->sceneObject().getComponent<RigidBody2D>());
    }
    rope().ConnectStart = false;
    rope().Segments[0]->sceneObject().addComponent<HingeJoint2D>();
    rope().UpdateStartJoint();
    EXPECT_TRUE(joints(0).empty());
    rope().ConnectStart = true;
    rope().UpdateStartJoint();
    // Called alone, UpdateStartJoint leaves the joint to the fixed world in place; a full build,
    // as tested above, ends with none.
    ASSERT_EQ(joints(0).size(), 1u);
    EXPECT_FALSE(joints(0)[0]->useLimits());
}

TEST_F(RopeBuildTest, BrokenInputsBuildNothingAndSaySo) {
    struct Case {
        const char* label;
        std::vector<TemplateRef> parts;
        const char* message;
    };
    const Case cases[] = {
        {"no templates", {}, "no link templates in ChainParts"},
        {"a missing template", {TemplateRef{"Link"}, TemplateRef{"Nope"}}, "link template 'Nope' cannot be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        rope().ChainParts = c.parts;
        // This polyline would give three links, so an empty chain points to the templates. In the
        // second case Link can be made, yet nothing is kept: one missing template stops the whole
        // build.
        rope().positions = inPitches({{0, 0}, {0, -3}});
        rope().UpdateSprites();
        EXPECT_TRUE(rope().Segments.empty());
        EXPECT_TRUE(w.obj("Rope").transform().children().empty());
        bool said = false;
        for (auto& e : w.a.w.log.entries()) said |= e.text.find(c.message) != std::string::npos;
        EXPECT_TRUE(said) << c.message;
    }
}

}  // namespace
}  // namespace quillo::testing
