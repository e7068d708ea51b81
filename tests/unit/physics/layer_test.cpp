/*
 * Checks that layers decide which colliders touch and which ones a query returns. The scene tests
 * load a project with a collision matrix, then either drop a box on a slab or query overlapping
 * shapes with layer masks. The last test builds a CollisionMatrix directly from content with
 * faulty entries and checks both the reported faults and the rules that remain.
 */
#include <gtest/gtest.h>

#include "physics_test_world.h"
#include "platform/physics/collision_matrix.h"

namespace quillo::testing {
namespace {

// A layer's index is its place in the list, gaps included: Default is 0, Toy 3 and Ghost 9. Toy
// lists just Default, so Toy does not touch Toy, and Ghost's empty list turns off its pairs.
// Default has no list of its own.
constexpr const char* kProject = R"({"layers": ["Default", "", "", "Toy", "", "", "", "", "", "Ghost"],
    "collisionMatrix": {"Toy": ["Default"], "Ghost": []}})";

std::string dropScene(const char* boxLayer, const char* groundLayer) {
    return std::string(R"({"objects": [
        {"name": "Ground", "layer": ")") + groundLayer + R"(", "position": [0, -0.5],
         "components": [{"type": "BoxCollider2D", "size": [20, 1]}, {"type": "ContactProbe"}]},
        {"name": "Box", "layer": ")" + boxLayer + R"(", "position": [0, 1],
         "components": [{"type": "RigidBody2D"}, {"type": "BoxCollider2D"}]}
    ]})";
}

struct MatrixCase {
    const char* box;
    const char* ground;
    bool collide;
};

class LayerMatrixTest : public PhysicsWorldTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrixTest, MatrixDecidesWhichPairsTouch) {
    const MatrixCase& c = GetParam();
    load(dropScene(c.box, c.ground), kProject);
    seconds(1.5);
    // The slab's top is at y = 0, so a box that was held has its centre above it and one that was
    // filtered out has dropped below.
    bool rests = obj("Box").transform().position().y > 0;
    EXPECT_EQ(rests, c.collide) << c.box << " on " << c.ground;
    EXPECT_EQ(get<ContactProbe>("Ground").count("contact enter"), c.collide ? 1 : 0);
}

// Mixed pairs appear in both orders because the matrix must be symmetric: Ghost's empty list also
// applies when Default is the falling box.
INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrixTest,
                         ::testing::Values(MatrixCase{"Default", "Default", true}, MatrixCase{"Toy", "Default", true},
                                           MatrixCase{"Default", "Toy", true}, MatrixCase{"Toy", "Toy", false},
                                           MatrixCase{"Ghost", "Default", false}, MatrixCase{"Default", "Ghost", false}),
                         [](const auto& info) { return std::string(info.param.box) + "On" + info.param.ground; });

TEST_F(PhysicsWorldTest, LayerChangedAtRunTimeTakesEffect) {
    load(dropScene("Default", "Toy"), kProject);
    seconds(1.5);
    ASSERT_GT(obj("Box").transform().position().y, 0);
    // The box is already resting on the ground, so the new layer has to end an existing contact,
    // not just filter later ones.
    obj("Box").setLayer(w.content->layerIndex("Toy"));
    seconds(1);
    EXPECT_LT(obj("Box").transform().position().y, -1) << "toy on toy: falls through";
    EXPECT_EQ(get<ContactProbe>("Ground").count("contact exit"), 1);
}

// No frame is run between loading and querying, so the queries must find colliders that have not
// yet been through a step. B is a trigger and is still expected in the results.
TEST_F(PhysicsWorldTest, QueriesFilterByLayerMask) {
    load(R"({"objects": [
        {"name": "A", "components": [{"type": "BoxCollider2D", "size": [2, 2]}]},
        {"name": "B", "layer": "Toy", "position": [0.5, 0], "components": [{"type": "CircleCollider2D", "radius": 1, "isTrigger": true}]},
        {"name": "C", "layer": "Toy", "position": [6, 0], "components": [
            {"type": "RigidBody2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]}
    ]})",
         kProject);
    // Bit n of a mask stands for layer n, and Toy has index 3 in kProject.
    LayerMask toy{1u << 3}, dflt{1u};
    struct Case {
        Vec2 point;
        LayerMask mask;
        std::vector<std::string> found;
    };
    // The point (1.3, 0) lies inside B, which reaches x = 1.5, but past A's edge at 1. The default
    // mask drops B, so nothing is found.
    for (const Case& c : {Case{{0, 0}, kAllLayers, {"A", "B"}}, Case{{0, 0}, toy, {"B"}}, Case{{1.3f, 0}, dflt, {}},
                          Case{{6.4f, 0.4f}, kAllLayers, {"C"}}, Case{{3, 3}, kAllLayers, {}}}) {
        std::vector<std::string> names;
        for (auto* col : physics->overlapPointAll(c.point, c.mask)) names.push_back(col->sceneObject().name());
        // Sorted because the test does not depend on the order of the hits.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.found) << c.point.x << "," << c.point.y;
        // With several hits, which one comes back is left open; only null or not null is checked.
        Collider2D* first = physics->overlapPoint(c.point, c.mask);
        EXPECT_EQ(first == nullptr, c.found.empty());
    }
    struct AreaCase {
        Vec2 a, b;
        LayerMask mask;
        std::vector<std::string> found;
    };
    // The last area overlaps B's bounding box but not its circle: the nearest corner (1.2, 0.9) is
    // about 1.14 from the centre (0.5, 0), and the radius is 1. The query must therefore test real
    // shapes.
    for (const AreaCase& c : {AreaCase{{-5, -5}, {10, 5}, kAllLayers, {"A", "B", "C"}},
                              AreaCase{{2, -1}, {5.6f, 1}, kAllLayers, {"C"}}, AreaCase{{2, -1}, {5.6f, 1}, dflt, {}},
                              AreaCase{{1.2f, 0.9f}, {1.4f, 1.1f}, kAllLayers, {}}}) {
        std::vector<std::string> names;
        for (auto* col : physics->overlapArea(c.a, c.b, c.mask)) names.push_back(col->sceneObject().name());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.found) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
    }
}

TEST(CollisionMatrix, ReadsListsAndReportsUnknownLayers) {
    TestContent files("matrix");
    files.buildList("[]");
    files.write("project.json", R"({"layers": ["Default", "Toy", "Wall"],
        "collisionMatrix": {"Toy": ["Default", "Nope"], "Mystery": ["Toy"], "Wall": 3}})");
    std::vector<ContentFault> faults;
    auto content = Content::open(files.dir(), files.dir(), faults);
    ASSERT_TRUE(content);
    CollisionMatrix m = CollisionMatrix::fromContent(*content, faults);
    // The same list was passed to Content::open, so this also requires that opening added no fault
    // of its own. The faults are expected in the order the entries are written.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].text().find("unknown layer 'Nope'"), std::string::npos) << faults[0].text();
    EXPECT_NE(faults[1].text().find("unknown layer 'Mystery'"), std::string::npos) << faults[1].text();
    EXPECT_NE(faults[2].text().find("expected a list of layer names"), std::string::npos) << faults[2].text();
    // What could be read still applies; the rest collides with everything.
    EXPECT_TRUE(m.collides(1, 0));
    // Toy's list keeps Default although "Nope" was rejected, so Toy still avoids itself and Wall.
    // Wall's own entry was unreadable and adds no limit, which leaves Wall against Wall on.
    EXPECT_FALSE(m.collides(1, 1));
    EXPECT_FALSE(m.collides(2, 1));
    EXPECT_TRUE(m.collides(2, 2));
    EXPECT_TRUE(m.collides(0, 31));
}

}  // namespace
}  // namespace quillo::testing
