/*
 * Places sprites on horizontal shelves and searches for the best sheet width. packShelves rejects
 * impossible items, fixes one placing order, then runs packAtWidth for each candidate width and
 * keeps the best result. Placing follows the sorted order, while rects are stored under the item's
 * original index, so callers can match them to their input.
 */
#include "packer.h"

#include "art_error.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace quillo::art {

namespace {

// Sides rounded up to a multiple of four keep rows aligned for texture uploads.
int roundUp4(int value) { return (value + 3) / 4 * 4; }

// Fills shelves from left to right and opens a new one when a cell does not fit. With padding 2
// and width 72, items 33x41, 20x20 and 70x12 take cells 35x43, 22x22 and 72x14. The first two
// share a shelf up to x = 57; the third starts a shelf at y = 43, and the height 57 becomes 60.
std::optional<PackResult> packAtWidth(const std::vector<PackItem>& items,
                                      const std::vector<std::size_t>& order, int atlasWidth,
                                      int padding) {
    PackResult result;
    result.width = atlasWidth;
    result.rects.resize(items.size());
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
    for (std::size_t index : order) {
        const PackItem& item = items[index];
        const int cellW = item.width + padding;
        const int cellH = item.height + padding;
        if (cellW > atlasWidth) return std::nullopt;
        if (cursorX + cellW > atlasWidth) {
            shelfY += shelfHeight;
            cursorX = 0;
            shelfHeight = 0;
        }
        // Half the padding goes before the sprite and the rest stays behind it, so two neighbours
        // are a full padding apart.
        result.rects[index] = {item.name, cursorX + padding / 2, shelfY + padding / 2, item.width,
                               item.height};
        cursorX += cellW;
        shelfHeight = std::max(shelfHeight, cellH);
    }
    result.height = roundUp4(std::max(1, shelfY + shelfHeight));
    // Too tall at this width only; the caller goes on to wider sheets.
    if (result.height > kMaxAtlasSide) return std::nullopt;
    return result;
}

}  // namespace

PackResult packShelves(const std::vector<PackItem>& items, int padding, const std::string& label) {
    for (const PackItem& item : items)
        if (item.width <= 0 || item.height <= 0 || item.width + padding > kMaxAtlasSide ||
            item.height + padding > kMaxAtlasSide)
            throw ArtError(label + ": sprite '" + item.name + "' (" + std::to_string(item.width) +
                           "x" + std::to_string(item.height) + ") does not fit any atlas");

    // Tallest first, then widest, then by name: the same sources always give the same sheet.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const PackItem& l = items[a];
        const PackItem& r = items[b];
        if (l.height != r.height) return l.height > r.height;
        if (l.width != r.width) return l.width > r.width;
        return l.name < r.name;
    });

    // Sheets up to 4096 on a side load on every GPU we aim at, so they win whenever one fits.
    auto better = [](const PackResult& a, const PackResult& b) {
        const bool aSmall = std::max(a.width, a.height) <= kPreferredMaxSide;
        const bool bSmall = std::max(b.width, b.height) <= kPreferredMaxSide;
        if (aSmall != bSmall) return aSmall;
        const long long areaA = 1LL * a.width * a.height, areaB = 1LL * b.width * b.height;
        if (areaA != areaB) return areaA < areaB;
        return std::max(a.width, a.height) < std::max(b.width, b.height);
    };
    std::optional<PackResult> best;
    int widest = 0;
    for (const PackItem& item : items) widest = std::max(widest, item.width + padding);
    // No width below the widest cell can work. The check at the top keeps each cell within
    // kMaxAtlasSide, itself a multiple of four, so at least one width is tried.
    for (int width = roundUp4(widest); width <= kMaxAtlasSide; width += 4) {
        std::optional<PackResult> candidate = packAtWidth(items, order, width, padding);
        if (candidate && (!best || better(*candidate, *best))) best = std::move(candidate);
    }
    if (!best) throw ArtError(label + ": the sprites do not fit in one " +
                              std::to_string(kMaxAtlasSide) + "x" + std::to_string(kMaxAtlasSide) +
                              " atlas; split the folder into two atlases");
    return *best;
}

}  // namespace quillo::art
