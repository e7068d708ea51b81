// World poses through parents, re-parenting, and the revisions and depth that let systems
// notice changes without walking the hierarchy.
#include <gtest/gtest.h>

#include "core/scene_object.h"
#include "test_world.h"

namespace quillo::testing {
namespace {

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.buildList(R"(["Main"])");
        w.open();
        root = &w.world->createObject("Root");
        child = &w.world->createObject("Child");
        leaf = &w.world->createObject("Leaf");
        child->transform().setParent(root, false);
        leaf->transform().setParent(child, false);
    }
    TestContent files{"transform"};
    TestWorld w{files, [](Registry&) {}};
    SceneObject* root = nullptr;
    SceneObject* child = nullptr;
    SceneObject* leaf = nullptr;
};

TEST_F(TransformTest, WorldPoseComposesThroughParentsAndSurvivesReparenting) {
    root->transform().setLocalPosition({10, 0, 0});
    root->transform().setLocalRotation(90);
    root->transform().setLocalScale({2, 2, 1});
    child->transform().setLocalPosition({1, 0, 0});
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_FLOAT_EQ(child->transform().rotation(), 90);
    EXPECT_EQ(child->transform().lossyScale(), (Vec2{2, 2}));
    // Taken out from under the root, it keeps where it is in the world.
    child->transform().setParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 10, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
    EXPECT_FLOAT_EQ(child->transform().rotation(), 90);
    EXPECT_EQ(child->transform().depth(), 0);
    EXPECT_EQ(leaf->transform().depth(), 1);
}

TEST_F(TransformTest, RevisionsGrowForEveryObjectBelowAChange) {
    const uint64_t leafPose = leaf->transform().worldRevision();
    const uint64_t rootPose = root->transform().worldRevision();
    const uint64_t structure = w.world->structureRevision();

    child->transform().setLocalPosition({1, 2, 0});
    EXPECT_GT(leaf->transform().worldRevision(), leafPose);
    EXPECT_EQ(root->transform().worldRevision(), rootPose) << "parents are not touched";
    EXPECT_EQ(w.world->structureRevision(), structure) << "a move changes no layer, parent or scale";

    const uint64_t movedLeaf = leaf->transform().worldRevision();
    root->transform().setLocalScale({3, 3, 1});
    EXPECT_GT(leaf->transform().worldRevision(), movedLeaf);
    EXPECT_GT(w.world->structureRevision(), structure);
    // Set again to the same (as a playing animation does), nothing counts as changed.
    const uint64_t rescaled = w.world->structureRevision();
    root->transform().setLocalScale({3, 3, 1});
    EXPECT_EQ(w.world->structureRevision(), rescaled);

    const uint64_t beforeLayer = w.world->structureRevision();
    leaf->setLayer(4);
    EXPECT_GT(w.world->structureRevision(), beforeLayer);
}

TEST_F(TransformTest, KeptWorldPosesFollowEveryChangeAboveThem) {
    // A chain as deep as a scene may nest: read, change a link in the middle, read again.
    std::vector<SceneObject*> chain{leaf};
    for (int i = 0; i < 60; ++i) {
        chain.push_back(&w.world->createObject("Link"));
        chain.back()->transform().setParent(chain[chain.size() - 2], false);
        chain.back()->transform().setLocalPosition({1, 0, 0});
        chain.back()->transform().setLocalRotation(1);
    }
    SceneObject* end = chain.back();
    auto expectAt = [&](float x0, float rotation0) {
        // Composed by hand: each link turns 1 degree more and steps 1 unit along its parent.
        Vec2 at{x0, 0};
        float turned = rotation0;
        for (size_t i = 1; i < chain.size(); ++i) {
            at = at + rotated(Vec2{1, 0}, turned);
            turned += 1;
        }
        EXPECT_NEAR(end->transform().position().x, at.x, 1e-3);
        EXPECT_NEAR(end->transform().position().y, at.y, 1e-3);
        EXPECT_FLOAT_EQ(end->transform().rotation(), turned);
    };
    expectAt(0, 0);
    expectAt(0, 0);  // read again unchanged
    root->transform().setLocalPosition({5, 0, 0});
    expectAt(5, 0);
    leaf->transform().setLocalRotation(30);
    expectAt(5, 30);
    child->transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(end->transform().lossyScale(), (Vec2{2, 2}));
    child->transform().setLocalScale({1, 1, 1});
    chain[30]->transform().setParent(nullptr, true);  // keeps its world pose: the end stays put
    expectAt(5, 30);
}

TEST_F(TransformTest, AParentInsideItsOwnSubtreeIsRefused) {
    root->transform().setParent(leaf);
    EXPECT_EQ(root->transform().parent(), nullptr);
    child->transform().setParent(child);
    EXPECT_EQ(child->transform().parent(), root);
    EXPECT_EQ(leaf->transform().depth(), 2);
    // The hierarchy still reads: no loop was made.
    EXPECT_NO_FATAL_FAILURE(leaf->transform().position());
}

}  // namespace
}  // namespace quillo::testing
