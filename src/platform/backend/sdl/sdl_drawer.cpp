/*
 * Paints a draw list in order through an SDL renderer, turning sheets and images into textures on
 * first use and keeping them in two maps. Each draw marks the image textures it uses and destroys
 * the rest at the end, while sheet textures stay until another sheet replaces them or the drawer
 * goes. Textured quads go through SDL's rotated copy and plain ones through geometry turned by
 * hand, so both must agree on pivot, angle and fill.
 */
#include "platform/backend/sdl/sdl_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/atlas_registry.h"
#include "platform/render/renderer.h"

namespace quillo {
namespace {

// Clamps first so out-of-range colours cannot wrap, then rounds: 0.5 gives 127.5 + 0.5 = 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Must run while the renderer is still alive, since destroying that frees its textures too.
SdlDrawer::~SdlDrawer() {
    for (auto& [name, texture] : atlasTextures_)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& [key, entry] : imageTextures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

// Null on failure; otherwise the caller owns the texture. The pitch is four bytes a pixel, with no
// padding between rows.
SDL_Texture* SdlDrawer::makeTexture(const Image& image) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* SdlDrawer::atlasTexture(std::string_view atlasName) {
    if (auto it = atlasTextures_.find(atlasName); it != atlasTextures_.end()) return it->second;
    // The entry exists from here even if the upload fails, so a sheet that could not be made is
    // not tried again every frame.
    SDL_Texture*& slot = atlasTextures_[std::string(atlasName)];
    const Atlas* atlas = atlases_.loaded(atlasName);
    auto pixels = atlas ? atlases_.pixels(*atlas) : nullptr;
    slot = pixels ? makeTexture(*pixels) : nullptr;
    // The driver has its own copy now; ours would only double the memory.
    if (slot) atlases_.releasePixels(*atlas);
    return slot;
}

void SdlDrawer::dropReplacedSheets() {
    if (replacementRevision_ == atlases_.replacementRevision()) return;
    replacementRevision_ = atlases_.replacementRevision();
    // A sheet whose reference now draws from another (SD under HD) is not drawn any more.
    for (auto it = atlasTextures_.begin(); it != atlasTextures_.end();) {
        const Atlas* now = atlases_.replacement(it->first);
        if (now && now->name != it->first) {
            if (it->second) SDL_DestroyTexture(it->second);
            it = atlasTextures_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlDrawer::imageTexture(const std::shared_ptr<const Image>& image) {
    // The upload reads the whole buffer, so its length must match: a 2 by 3 image needs 24 bytes.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4)
        return nullptr;
    ImageTexture& entry = imageTextures_[image.get()];
    // The key is a bare address, which a new image may reuse after the old one is freed; the weak
    // pointer then no longer matches and the texture is remade. A changed revision does the same
    // for edited pixels.
    if (!entry.texture || entry.revision != image->revision || entry.image.lock() != image) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = makeTexture(*image);
        entry.revision = image->revision;
        entry.image = image;
    }
    entry.used = true;
    return entry.texture;
}

void SdlDrawer::fillRect(const DrawItem& item, Color color) {
    const PixelRect& d = item.dest;
    float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    SDL_Color c{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    // The pivot comes from the full box, not the filled part, so a bar turns about the same point
    // at any fill: x 100, width 40, pivot 0.5 gives 120, while a fill of 0.25 ends at 110.
    Vec2 pivot{d.x + item.pivot.x * d.w, d.y + item.pivot.y * d.h};
    float cs = std::cos(item.rotation * kDegToRad), sn = std::sin(item.rotation * kDegToRad);
    Vec2 corners[4] = {{d.x, d.y}, {d.x + d.w * fill, d.y}, {d.x + d.w * fill, d.y + d.h}, {d.x, d.y + d.h}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 r = corners[i] - pivot;
        // With y pointing down, a positive angle turns anticlockwise on screen: at 90 degrees a
        // corner 10 to the right of the pivot lands 10 above it.
        v[i].position = {pivot.x + r.x * cs + r.y * sn, pivot.y - r.x * sn + r.y * cs};
        v[i].color = c;
        v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlDrawer::copy(const DrawItem& item, SDL_Texture* texture, SDL_Rect source) {
    const PixelRect& d = item.dest;
    float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    // The fill runs from the drawn box's left edge, which shows the source's right when flipped.
    int shown = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.w) * fill)));
    // Source x 100, width 40, fill 0.25: 10 columns show, from 100 normally and from 130 when
    // flipped.
    if (item.flipX) source.x += source.w - shown;
    source.w = shown;
    SDL_FRect dest{d.x, d.y, d.w * fill, d.h};
    SDL_FPoint centre{item.pivot.x * d.w, item.pivot.y * d.h};
    int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    // The tint is state of the shared texture, so it is set anew for each item.
    SDL_SetTextureColorMod(texture, byte(item.color.r), byte(item.color.g), byte(item.color.b));
    SDL_SetTextureAlphaMod(texture, byte(item.color.a));
    // SDL turns clockwise for positive angles, hence the minus sign to match `fillRect`.
    SDL_RenderCopyExF(renderer_, texture, &source, &dest, -item.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlDrawer::draw(const DrawList& list) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (list.clearFirst) {
        SDL_SetRenderDrawColor(renderer_, byte(list.clearColor.r), byte(list.clearColor.g), byte(list.clearColor.b), 255);
        SDL_RenderClear(renderer_);
    }
    // Untextured geometry blends by this mode; textures carry their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (auto& [key, entry] : imageTextures_) entry.used = false;
    dropReplacedSheets();

    for (const DrawItem& item : list.items) {
        if (item.clip) {
            SDL_Rect clip{static_cast<int>(std::lround(item.clipRect.x)), static_cast<int>(std::lround(item.clipRect.y)),
                          static_cast<int>(std::lround(item.clipRect.w)), static_cast<int>(std::lround(item.clipRect.h))};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            // The clip stays set between items, so the previous item's must be cleared.
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        switch (item.kind) {
            case DrawItem::Kind::Rect:
                fillRect(item, item.color);
                break;
            case DrawItem::Kind::Sprite: {
                const Atlas* atlas = atlases_.loaded(item.atlas);
                const SpriteFrame* frame = atlas ? atlas->find(item.sprite) : nullptr;
                SDL_Texture* texture = frame ? atlasTexture(item.atlas) : nullptr;
                if (texture) {
                    copy(item, texture, {frame->x, frame->y, frame->w, frame->h});
                } else {
                    // The placeholder keeps the item's alpha, so a faded sprite stays faded.
                    Color c = Renderer::kPlaceholderColor;
                    c.a = item.color.a;
                    fillRect(item, c);
                }
                break;
            }
            case DrawItem::Kind::Image:
                if (SDL_Texture* texture = imageTexture(item.image))
                    copy(item, texture, {0, 0, item.image->width, item.image->height});
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Textures of images no longer drawn go; their images may be gone too.
    for (auto it = imageTextures_.begin(); it != imageTextures_.end();) {
        if (!it->second.used) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = imageTextures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace quillo
