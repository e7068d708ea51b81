// Fills the frame's draw list: for every active camera in rising depth, its background and
// the sprites of the layers it shows (by sorting layer, order, then farther z first); then
// every draw source (UI, overlay) in turn. Screen pixels, origin top-left.
#pragma once

#include <string>
#include <vector>

#include "core/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_source.h"
#include "platform/render/sorting_layers.h"

namespace quillo {

class AtlasRegistry;
class Camera;
class SceneObject;
class ParticleEmitter;
class SpriteRenderer;
struct Screen;

class Renderer : public WorldSystem {
public:
    Renderer(AtlasRegistry& atlases, SortingLayers sortingLayers);

    void renderFrame(World& world) override;
    // Builds the list for this screen without the rest of a frame (tests, screenshots).
    void fill(World& world, const Screen& screen);

    const DrawList& drawList() const { return list_; }
    AtlasRegistry& atlases() { return atlases_; }
    const SortingLayers& sortingLayers() const { return sortingLayers_; }

    void addSource(DrawSource& source) { sources_.push_back(&source); }
    void removeSource(DrawSource& source);

    // Appends an emitter's live particles as seen by `camera`.
    void emitParticles(const ParticleEmitter& emitter, Camera& camera, const Screen& screen, const PixelRect& viewport,
                       DrawList& list);

    // Missing sprites are drawn as this colour.
    static constexpr Color kPlaceholderColor{1, 0, 1, 1};

private:
    struct Queued {
        int layer;
        int order;
        float z;
        size_t sequence;
        SpriteRenderer* sprite;            // one of these two
        const ParticleEmitter* emitter;
    };
    void drawCamera(World& world, Camera& camera, const Screen& screen);
    void emitSprite(SpriteRenderer& sprite, Camera& camera, const Screen& screen, const PixelRect& viewport);
    int sortingIndex(const std::string& layer, const SceneObject& object);

    AtlasRegistry& atlases_;
    SortingLayers sortingLayers_;
    DrawList list_;
    std::vector<DrawSource*> sources_;
    std::vector<Camera*> cameras_;
    std::vector<Queued> queue_;
    std::vector<std::string> unknownLayersReported_;
    Log* log_ = nullptr;
};

}  // namespace quillo
