/*
 * Checks the layout that packShelves computes for an atlas, from item sizes alone and without
 * images. A table of awkward size mixes is tested for bounds, spacing and matching results. A
 * larger generated set then shows that input order does not change the layout and that little area
 * is wasted. The last tests cover the limits: a preferred sheet size that may be exceeded, and
 * sprites that must be refused with an ArtError.
 */
#include "art_error.h"
#include "packer.h"

#include <gtest/gtest.h>

namespace quillo::art {
namespace {

struct PackCase {
    const char* label;
    std::vector<PackItem> items;
};

// Widths run from 4 to 193 and heights from 3 to 142, with no randomness: item_0 is 4 x 3, item_1
// is 41 x 56. The names are unique, which the comparison by name in the order test relies on.
std::vector<PackItem> manyMixedItems() {
    std::vector<PackItem> items;
    // A fixed spread of sizes, as a real atlas has: big panels, mid toys, small icons.
    for (int i = 0; i < 60; ++i)
        items.push_back({"item_" + std::to_string(i), 4 + (i * 37) % 190, 3 + (i * 53) % 140});
    return items;
}

std::vector<PackCase> packCases() {
    return {
        {"one sprite", {{"solo", 80, 80}}},
        {"equal squares", {{"a", 32, 32}, {"b", 32, 32}, {"c", 32, 32}, {"d", 32, 32}, {"e", 32, 32}}},
        {"one wide and many tiny",
         {{"wide", 900, 10}, {"t1", 1, 1}, {"t2", 2, 1}, {"t3", 1, 2}, {"t4", 3, 3}, {"t5", 5, 1}}},
        {"tall and flat", {{"tall", 12, 700}, {"flat", 700, 12}, {"mid", 100, 100}}},
        {"mixed spread", manyMixedItems()},
    };
}

// Being apart on one axis is enough. With a gap of 2, a 32 wide rect at x = 1 needs its right
// neighbour at x = 35 or beyond, while a rect far enough below may share the same x.
bool keepsGap(const PackedRect& a, const PackedRect& b, int gap) {
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
           b.y + b.height + gap <= a.y;
}

TEST(Packer, RectsInsideAtlasApartAndSized) {
    constexpr int padding = 2;
    for (const PackCase& c : packCases()) {
        SCOPED_TRACE(c.label);
        const PackResult result = packShelves(c.items, padding, c.label);
        // Has to stop the test on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(result.rects.size(), c.items.size());
        for (std::size_t i = 0; i < result.rects.size(); ++i) {
            const PackedRect& r = result.rects[i];
            // Rects must come back in the order of the items, wherever the packer placed them.
            EXPECT_EQ(r.name, c.items[i].name);
            EXPECT_EQ(r.width, c.items[i].width);
            EXPECT_EQ(r.height, c.items[i].height);
            // Room for one extruded pixel at the atlas border too.
            EXPECT_GE(r.x, padding / 2);
            EXPECT_GE(r.y, padding / 2);
            // Half the padding stays free on the far sides too: with padding 2, a rect that ends
            // at 99 needs a sheet at least 100 wide.
            EXPECT_LE(r.x + r.width + padding / 2, result.width);
            EXPECT_LE(r.y + r.height + padding / 2, result.height);
            for (std::size_t j = i + 1; j < result.rects.size(); ++j)
                EXPECT_TRUE(keepsGap(r, result.rects[j], padding)) << r.name << " and " << result.rects[j].name;
        }
    }
}

TEST(Packer, SameItemsGiveSameLayoutWhateverTheirOrder) {
    std::vector<PackItem> items = manyMixedItems();
    const PackResult first = packShelves(items, 2, "mixed");
    std::reverse(items.begin(), items.end());
    const PackResult reversed = packShelves(items, 2, "mixed");
    EXPECT_EQ(first.width, reversed.width);
    EXPECT_EQ(first.height, reversed.height);
    for (const PackedRect& r : first.rects) {
        // The second result follows the reversed input, so equal indexes hold different sprites
        // and the match has to go by name.
        auto twin = std::find_if(reversed.rects.begin(), reversed.rects.end(),
                                 [&](const PackedRect& o) { return o.name == r.name; });
        // Must stop the test when no match is found, as the next lines dereference the iterator.
        ASSERT_NE(twin, reversed.rects.end());
        EXPECT_EQ(twin->x, r.x) << r.name;
        EXPECT_EQ(twin->y, r.y) << r.name;
    }
}

TEST(Packer, UsesSpaceReasonably) {
    const std::vector<PackItem> items = manyMixedItems();
    long long spriteArea = 0;
    // Each sprite counts with its padding of 2, which no layout can avoid; a 4 x 3 sprite counts
    // as 6 x 5 = 30. The leading 1LL makes the products 64-bit.
    for (const PackItem& item : items) spriteArea += 1LL * (item.width + 2) * (item.height + 2);
    const PackResult result = packShelves(items, 2, "mixed");
    // The sheet may be up to twice the padded area, so at least half of it must be in use.
    EXPECT_LE(1LL * result.width * result.height, spriteArea * 2);
}

TEST(Packer, PrefersSheetsWithinTheCommonTextureLimit) {
    // Stacked in one column these need 2004 x 4206, the smallest area; two columns stay within 4096.
    const std::vector<PackItem> items = {{"a", 2000, 1400}, {"b", 2000, 1400}, {"c", 2000, 1400}};
    const PackResult result = packShelves(items, 2, "big");
    // Two columns take about 2 x 2002 = 4004 across and two rows 2 x 1402 = 2804 down, so both
    // sides fit.
    EXPECT_LE(std::max(result.width, result.height), 4096);
    // Past the limit the packer still packs, rather than fail.
    const PackResult wide = packShelves({{"wide", 5000, 10}}, 2, "wide");
    // 5000 plus one pixel of border on each side.
    EXPECT_GE(wide.width, 5002);
}

TEST(Packer, OversizedOrEmptySpriteIsAnErrorNamingIt) {
    // A sprite as wide as the largest sheet leaves no room for its border, so it has to fail
    // although its own width equals the limit. Each case holds a single item, which makes items[0]
    // the one to be named.
    const std::vector<PackItem> cases[] = {{{"huge", kMaxAtlasSide, 10}}, {{"empty", 0, 10}}};
    for (const auto& items : cases) {
        try {
            packShelves(items, 2, "myatlas");
            ADD_FAILURE() << "no error for " << items[0].name;
        } catch (const ArtError& e) {
            EXPECT_NE(std::string(e.what()).find("myatlas"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(items[0].name), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace quillo::art
