// The UI layer of one world: it offers itself and the localisation as world services, draws the widgets and the overlay into the frame's draw list, and takes
// pointer events before the world's gestures do.
//
//   auto& ui = world.addSystem<UiSystem>(world, &textRenderer);
//   // input system, for every pointer event:  if (dispatchUiPointer(world, e)) continue;
//   // renderer, after the world's items:      appendUiDrawItems(world, drawList);
//
// The overlay's hooks (onOverlay) run once per frame: from appendUiDrawItems when a renderer
// draws, otherwise from this system's renderFrame, so overlay buttons work headless too.
#pragma once

#include <cstdint>
#include <memory>

#include "core/world.h"
#include "platform/render/draw_list.h"
#include "platform/ui/localization.h"
#include "platform/ui/overlay.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/ui_tree.h"

namespace quillo {

class LabelRenderer;
class UiWidget;

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world, LabelRenderer* text = nullptr);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;

    World& world() const { return world_; }
    LabelRenderer* textRenderer() const { return text_; }
    void setTextRenderer(LabelRenderer* text) { text_ = text; }
    Localization& localization() { return localization_; }
    Overlay& overlay() { return overlay_; }
    UiPointerDispatcher& pointers() { return pointers_; }

    bool dispatchPointer(const PointerEvent& e);
    // Widgets in panel and widget depth order, then the overlay.
    void appendDrawItems(DrawList& list);
    void runOverlay();

    void renderFrame(World&) override { runOverlay(); }
    void sceneLoaded(World&) override { pointers_.reset(); }

private:
    struct Drawn {
        UiWidget* widget;
        const UiEntry* entry;
        size_t seq;  // walk order, the last tie-break, so sorting needs no scratch buffer
    };

    World& world_;
    LabelRenderer* text_;
    // Kept between frames so that drawing reuses their storage.
    std::vector<UiEntry> entries_;
    std::vector<Drawn> drawn_;
    Localization localization_;
    Overlay overlay_;
    UiPointerDispatcher pointers_;
    uint64_t overlayFrame_ = UINT64_MAX;
};

// What the input and render systems call; they do nothing without a UiSystem.
bool dispatchUiPointer(World& world, const PointerEvent& e);
void appendUiDrawItems(World& world, DrawList& list);

}  // namespace quillo
