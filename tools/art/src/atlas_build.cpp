/*
 * Renders each sprite of an atlas at a given scale, has the packer lay the images out, composes
 * them into one sheet image and records each sprite's place, pivot and opacity. The full build
 * does this for every atlas at scales 1 and 2 with one shared palette, and returns the sheets in
 * memory for the caller to write.
 */
#include "atlas_build.h"

#include "art_error.h"
#include "atlas_compose.h"
#include "packer.h"

namespace quillo::art {

namespace {

// An image without pixels counts as not opaque.
bool everyPixelOpaque(const Image& image) {
    for (std::uint32_t argb : image.pixels)
        if ((argb >> 24) != 0xff) return false;
    return !image.pixels.empty();
}

}  // namespace

AtlasSheet buildSheet(const AtlasSources& sources, int scale) {
    std::vector<Image> images;
    std::vector<PackItem> items;
    images.reserve(sources.sprites.size());
    for (const SpriteSource& sprite : sources.sprites) {
        images.push_back(sprite.svg->render(scale));
        // `items` and `images` stay parallel: the same index means the same sprite, which the
        // opacity lookup below relies on.
        items.push_back({sprite.name, images.back().width, images.back().height});
    }
    const PackResult layout = packShelves(items, kPadding, sources.name);

    // Pointers are taken only once `images` is complete, as a growing vector could move its
    // elements.
    std::vector<const Image*> imagePointers;
    for (const Image& image : images) imagePointers.push_back(&image);

    AtlasSheet sheet;
    sheet.name = sheetName(sources.name, scale);
    sheet.scale = scale;
    sheet.image = composeAtlas(imagePointers, layout, kExtrude);
    for (const PackedRect& rect : layout.rects) {
        // A sprite without a pivot entry gets the default Pivot.
        auto pivot = sources.pivots.find(rect.name);
        bool opaque = false;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].name == rect.name) opaque = everyPixelOpaque(images[i]);
        sheet.sprites.push_back({rect.name, rect.x, rect.y, rect.width, rect.height,
                                 pivot == sources.pivots.end() ? Pivot{} : pivot->second, opaque});
    }
    return sheet;
}

std::vector<AtlasSheet> buildAllSheets(const std::filesystem::path& sourceRoot) {
    const Palette palette = Palette::load(sourceRoot / "palette.json");
    std::vector<AtlasSheet> sheets;
    for (const std::string& atlas : listAtlases(sourceRoot)) {
        const AtlasSources sources = loadAtlasSources(sourceRoot, atlas, palette);
        for (int scale : {1, 2}) sheets.push_back(buildSheet(sources, scale));
    }
    if (sheets.empty()) throw ArtError(sourceRoot.string() + ": no atlas folder with SVG sprites");
    return sheets;
}

}  // namespace quillo::art
