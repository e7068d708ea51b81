/*
 * Exercises atlas loading, sprite lookup, atlas replacement and the asset catalogue built on them,
 * against small sheets on disk. The fixture gives a test its own log and registry, so what one
 * test loads or redirects is not seen by the next. Failures are judged from both ends: the lookup
 * gives null or false, and the log holds one matching error however often the lookup is repeated.
 * The final test goes through a whole world, where a missing sprite must stop the scene from
 * loading.
 */
#include <gtest/gtest.h>

#include "platform/render/atlas_registry.h"
#include "platform/render/render_assets.h"
#include "render_world.h"

namespace quillo::testing {
namespace {

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override { log.setEcho(false); }
    // Matches by substring and counts Error entries alone, so a test can quote the telling part of
    // a message and tell one report from several.
    int errors(const std::string& text) const {
        int n = 0;
        for (auto& e : log.entries())
            if (e.level == LogLevel::Error && e.text.find(text) != std::string::npos) ++n;
        return n;
    }
    // Declared before the registry because members are built in declaration order and the
    // registry's initialiser takes the log.
    Log log;
    AtlasRegistry atlases{fixtureAtlases(), log};
};

TEST_F(AtlasTest, ReadsTheSheetTableAndItsWorldSizes) {
    const Atlas* sd = atlases.load("tiny");
    const Atlas* hd = atlases.load("HD/tiny_HD");
    ASSERT_TRUE(sd && hd);
    EXPECT_EQ(sd->name, "tiny");
    EXPECT_EQ(hd->name, "tiny_HD");
    EXPECT_EQ(hd->scale, 2);
    const SpriteFrame* blue = sd->find("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ((std::array{blue->x, blue->y, blue->w, blue->h}), (std::array{4, 0, 4, 4}));
    EXPECT_EQ(blue->pivot, (Vec2{0, 0}));
    EXPECT_EQ(sd->find("red")->pivot, (Vec2{0.5f, 0.5f}));
    // 100 px per unit at scale 1, 200 at scale 2: both sheets give the same world size.
    EXPECT_FLOAT_EQ(sd->worldSize(*blue).x, 0.04f);
    // The HD frame is 8 px high, so 8 / 200 gives the same 0.04 as 4 / 100 on the small sheet.
    EXPECT_FLOAT_EQ(hd->worldSize(*hd->find("blue")).y, 0.04f);
    auto pixels = atlases.pixels(*sd);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 8);
    // Bytes 0 and 2 are the red and blue of the first pixel; 4 * 4 + 2 is the blue of pixel 4, the
    // first column of the blue sprite.
    EXPECT_EQ((std::array{pixels->rgba[0], pixels->rgba[2], pixels->rgba[4 * 4 + 2]}), (std::array<uint8_t, 3>{255, 0, 255}));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(AtlasTest, BadAtlasesAreReportedOnceAndGiveNothing) {
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"absent", "atlas 'absent' is missing"},
        {"broken", "atlas 'broken' is broken"},
        {"outside", "sprite 'big': rectangle lies outside the 8x4 sheet"},
        {"../atlases/tiny", "atlas '../atlases/tiny': not a resource name"},
        {"/etc/passwd", "atlas '/etc/passwd': not a resource name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(atlases.load(c.path), nullptr);
        // The repeat must give null again without a second message, and so must the sprite lookup
        // after it: three failed calls, one error.
        EXPECT_EQ(atlases.load(c.path), nullptr);
        EXPECT_EQ(atlases.sprite(c.path, "red").frame, nullptr);
        EXPECT_EQ(errors(c.message), 1);
    }
    // A table whose sheet is missing loads, but has no pixels.
    const Atlas* noSheet = atlases.load("nosheet");
    ASSERT_NE(noSheet, nullptr);
    EXPECT_EQ(atlases.pixels(*noSheet), nullptr);
    EXPECT_EQ(atlases.pixels(*noSheet), nullptr);
    EXPECT_EQ(errors("atlas 'nosheet' has no usable sheet"), 1);
    // A sprite the atlas lacks.
    EXPECT_FALSE(atlases.sprite("tiny", "green"));
    EXPECT_FALSE(atlases.sprite("tiny", "green"));
    EXPECT_EQ(errors("sprite 'green' is not in atlas 'tiny'"), 1);
}

TEST_F(AtlasTest, AReferenceAtlasDrawsFromItsReplacementWhileOneIsSet) {
    const Atlas* hd = atlases.load("HD/tiny_HD");
    ASSERT_NE(hd, nullptr);
    EXPECT_EQ(atlases.resolve("tiny")->name, "tiny");
    EXPECT_EQ(atlases.sprite("tiny", "red").frame->w, 4);

    atlases.setReplacement("tiny", hd);
    EXPECT_EQ(atlases.replacement("tiny"), hd);
    EXPECT_EQ(atlases.resolve("tiny"), hd);
    EXPECT_EQ(atlases.sprite("tiny", "red").frame->w, 8);
    // A reference atlas need not exist as a sheet of its own.
    atlases.setReplacement("Menu", hd);
    EXPECT_EQ(atlases.sprite("Menu", "blue").atlas, hd);

    atlases.clearReplacement("tiny");
    EXPECT_EQ(atlases.replacement("tiny"), nullptr);
    EXPECT_EQ(atlases.sprite("tiny", "red").frame->w, 4);
    // Replacements pointing at each other do not hang the lookup.
    const Atlas* sd = atlases.load("tiny");
    atlases.setReplacement("tiny", hd);
    // The key is the atlas's own name without its folder, which closes the loop from tiny to
    // tiny_HD and back. A non-null answer is enough here, whichever sheet it is.
    atlases.setReplacement("tiny_HD", sd);
    EXPECT_NE(atlases.resolve("tiny"), nullptr);
}

TEST_F(AtlasTest, TheCatalogueAnswersForAtlasesSpritesAndAnimators) {
    AnimatorLibrary animators{fixtureAtlases() / "no-animators", log};
    RenderAssetCatalog catalog{atlases, animators};
    // Sprites are asked for by bare name, with no atlas given. The audio kind answers true for a
    // made-up name, so it is not mistaken for missing content.
    struct Case {
        const char* kind;
        const char* name;
        bool has;
    } cases[] = {{"atlas", "tiny", true},       {"atlas", "HD/tiny_HD", true}, {"atlas", "absent", false},
                 {"atlas", "../tiny", false},   {"sprite", "blue", true},      {"sprite", "green", false},
                 {"animator", "belt", false},   {"audio", "anything", true}};
    for (const Case& c : cases) EXPECT_EQ(catalog.has(c.kind, c.name), c.has) << c.kind << " " << c.name;
}

TEST(AtlasInScene, AMissingSpriteInASceneIsAContentFaultWhenTheCatalogueIsOffered) {
    RenderWorld r("atlas-scene");
    r.files.scene("Main", R"({"objects": [{"name": "S", "components": [
        {"type": "SpriteRenderer", "atlas": "tiny", "sprite": "green"}]}]})");
    // RenderWorld::open is not used because it asserts that the scene loads, and here the load
    // must fail. The catalogue has to be provided before loadSceneNow, or the sprite name would
    // have nothing to be checked against.
    r.files.buildList(R"(["Main"])");
    r.w.open();
    RenderLayer& layer = r.world().addSystem<RenderLayer>(r.world(), *r.w.content, r.w.log);
    r.world().services().provide<AssetCatalog>(&layer.assetCatalog());
    std::vector<ContentFault> faults;
    EXPECT_FALSE(r.world().loadSceneNow("Main", &faults));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].text().find("no sprite asset named 'green'"), std::string::npos) << faults[0].text();
}

}  // namespace
}  // namespace quillo::testing
