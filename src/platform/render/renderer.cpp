/*
 * Rebuilds the draw list from nothing on each fill(). Enabled cameras are gathered and sorted by
 * depth, then drawCamera() queues sprites and emitters together, sorts them and turns them into
 * items in screen pixels. Draw sources append theirs afterwards, and dropCovered() gets the
 * finished list. Items are appended back to front, so the order of these steps decides what lies
 * on top. The camera list and the queue are members reused between fills; they hold plain
 * pointers, meant only for the fill that gathered them.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "core/scene_object.h"
#include "platform/render/atlas_registry.h"
#include "platform/render/camera.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/visible_items.h"

namespace quillo {
namespace {

// Touching edges count as overlap: a box is turned away only when it lies wholly beyond one side.
bool overlaps(const PixelRect& a, float minX, float minY, float maxX, float maxY) {
    return maxX >= a.x && minX <= a.x + a.w && maxY >= a.y && minY <= a.y + a.h;
}

}  // namespace

Renderer::Renderer(AtlasRegistry& atlases, SortingLayers sortingLayers)
    : atlases_(atlases), sortingLayers_(std::move(sortingLayers)) {}

// addSource() does not look for duplicates, so this takes out every entry of the source; one that
// was never added changes nothing.
void Renderer::removeSource(DrawSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void Renderer::renderFrame(World& world) {
    const Screen* screen = world.services().find<Screen>();
    // With no Screen service the frame is built for the default 720 by 1280.
    fill(world, screen ? *screen : Screen{});
}

void Renderer::fill(World& world, const Screen& screen) {
    // Kept for sortingIndex(), which is not given the world.
    log_ = &world.log();
    list_.clear();
    list_.clearColor = {0, 0, 0, 1};
    cameras_.clear();
    world.forEach<Camera>([this](Camera& camera) {
        if (camera.enabled() && !camera.sceneObject().destroyPending()) cameras_.push_back(&camera);
    });
    // Insertion sort: stable without the scratch buffer std::stable_sort takes, and a scene
    // has a camera or two.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
    for (Camera* camera : cameras_) drawCamera(world, *camera, screen);
    // Sources follow all the cameras, in the order they were added, so their items land over the
    // world's.
    for (DrawSource* source : sources_) source->appendDraws(world, screen, list_);
    dropCovered(list_, screen);
}

// An unknown name falls back to the index of "Default". Each such name is logged once, so the
// message names only the first object found using it.
int Renderer::sortingIndex(const std::string& layer, const SceneObject& object) {
    int index = sortingLayers_.indexOf(layer);
    if (index >= 0) return index;
    if (log_ && std::find(unknownLayersReported_.begin(), unknownLayersReported_.end(), layer) ==
                    unknownLayersReported_.end()) {
        unknownLayersReported_.push_back(layer);
        log_->error("unknown sorting layer '" + layer + "' on '" + object.path() + "': drawn in 'Default'");
    }
    return sortingLayers_.defaultIndex();
}

void Renderer::drawCamera(World& world, Camera& camera, const Screen& screen) {
    PixelRect viewport = camera.viewportPixels(screen);
    // An empty viewport adds nothing, not even the background.
    if (viewport.w <= 0 || viewport.h <= 0) return;
    if (camera.clearBackground) {
        DrawItem bg;
        bg.kind = DrawItem::Kind::Rect;
        bg.dest = viewport;
        bg.color = camera.backgroundColor;
        bg.opaque = true;
        list_.items.push_back(std::move(bg));
    }
    queue_.clear();
    // Runs on from the sprites into the emitters, so on a full tie sprites are drawn before
    // particles.
    size_t sequence = 0;
    world.forEach<SpriteRenderer>([&](SpriteRenderer& sprite) {
        const SceneObject& object = sprite.sceneObject();
        if (!sprite.enabled() || object.destroyPending() || !camera.shows(object.layer())) return;
        queue_.push_back({sortingIndex(sprite.sortingLayer, object), sprite.sortingOrder, object.transform().position().z,
                          sequence++, &sprite, nullptr});
    });
    world.forEach<ParticleEmitter>([&](ParticleEmitter& emitter) {
        const SceneObject& object = emitter.sceneObject();
        if (emitter.aboveInterface || !emitter.enabled() || emitter.particles().empty() || object.destroyPending() ||
            !camera.shows(object.layer()))
            return;
        queue_.push_back({sortingIndex(emitter.sortingLayer, object), emitter.sortingOrder, object.transform().position().z,
                          sequence++, nullptr, &emitter});
    });
    // std::sort is not stable, but no two entries share a sequence, so ties keep the order of
    // gathering. Depth counts only within one layer and order: at order 0, z 5 is drawn before z
    // 2, yet an order 3 sprite at z 5 is drawn after both.
    std::sort(queue_.begin(), queue_.end(), [](const Queued& a, const Queued& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther from the camera first
        return a.sequence < b.sequence;
    });
    for (const Queued& q : queue_) {
        if (q.sprite) emitSprite(*q.sprite, camera, screen, viewport);
        else emitParticles(*q.emitter, camera, screen, viewport, list_);
    }
}

// Writes to the `list` it is given rather than to list_, so a caller outside drawCamera() can
// collect particles too.
void Renderer::emitParticles(const ParticleEmitter& emitter, Camera& camera, const Screen& screen,
                             const PixelRect& viewport, DrawList& list) {
    float upp = camera.worldUnitsPerPixel(screen);
    // The sizes below are divided by this value, so zero or less cannot be drawn.
    if (upp <= 0) return;
    SpriteLookup found = atlases_.sprite(emitter.atlas.name, emitter.sprite.name);
    if (!found) return;  // the lookup has said so once in the log
    // Particles have one size, their width; the height follows the picture. A 64 by 32 frame gives
    // 0.5, so a particle 20 pixels wide is 10 high. A frame without width counts as square.
    float aspect = found.frame->w > 0 ? static_cast<float>(found.frame->h) / static_cast<float>(found.frame->w) : 1.0f;
    for (const Particle& p : emitter.particles()) {
        float w = emitter.sizeOf(p) / upp, h = w * aspect;
        if (w <= 0) continue;
        Vec2 at = camera.worldToScreen(p.position, screen);
        PixelRect dest{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
        // The longer side is used as reach in every direction, which covers any rotation without
        // working out corners: a 20 by 10 particle turned about its centre extends about 11.2
        // pixels at most, and 20 are tested.
        float reach = std::max(w, h);
        if (!overlaps(viewport, at.x - reach, at.y - reach, at.x + reach, at.y + reach)) continue;
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.atlas = found.atlas->name;
        item.sprite = found.frame->name;
        item.color = emitter.colorOf(p);
        if (item.color.a <= 0) continue;
        item.dest = dest;
        item.rotation = p.rotation;
        item.clip = true;
        item.clipRect = viewport;
        list.items.push_back(std::move(item));
    }
}

void Renderer::emitSprite(SpriteRenderer& sprite, Camera& camera, const Screen& screen, const PixelRect& viewport) {
    float upp = camera.worldUnitsPerPixel(screen);
    if (upp <= 0) return;
    SpriteLookup found = sprite.lookup(&atlases_);
    // Takes the lookup just made, so the quad and the item below describe the same frame.
    SpriteQuad quad = sprite.quad(found);
    if (quad.size.x <= 0 || quad.size.y <= 0) return;

    WorldBounds wb = boundsOf(quad);
    Vec2 a = camera.worldToScreen(wb.min, screen), b = camera.worldToScreen(wb.max, screen);
    // World y runs up and screen y down, so the world minimum can become the larger screen y; min
    // and max put the corners back in order.
    if (!overlaps(viewport, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y))) return;

    DrawItem item;
    if (found) {
        item.kind = DrawItem::Kind::Sprite;
        item.atlas = found.atlas->name;
        item.sprite = found.frame->name;
        item.color = sprite.tint();
        item.opaque = found.frame->opaque;
    } else {
        item.kind = DrawItem::Kind::Rect;
        item.color = kPlaceholderColor;
        // The placeholder keeps its own colour but takes the sprite's alpha, so a faded object
        // stays faded when its picture is missing.
        item.color.a = sprite.tint().a;
    }
    Vec2 pivotScreen = camera.worldToScreen(quad.pivotWorld, screen);
    float w = quad.size.x / upp, h = quad.size.y / upp;
    // The pivot within the drawn box, top-left origin; flips mirror about the pivot.
    Vec2 pivot{quad.flipX ? 1 - quad.pivot.x : quad.pivot.x, quad.flipY ? quad.pivot.y : 1 - quad.pivot.y};
    // Sets the box so that its pivot falls on pivotScreen. With a bottom-centre pivot (0.5, 0),
    // unflipped, the drawn pivot is (0.5, 1); a 40 by 80 box at (100, 200) then starts at (80,
    // 120) and its lower edge rests at y 200.
    item.dest = {pivotScreen.x - pivot.x * w, pivotScreen.y - pivot.y * h, w, h};
    item.pivot = pivot;
    item.rotation = quad.rotation;
    item.flipX = quad.flipX;
    item.flipY = quad.flipY;
    item.clip = true;
    // A sprite may straddle the viewport's edge; the clip keeps it out of the rest of the screen.
    item.clipRect = viewport;
    list_.items.push_back(std::move(item));
}

}  // namespace quillo
