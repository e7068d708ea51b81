/*
 * Offers one world's interface as services, hands out pointer events and collects the draw items
 * of a frame. Drawing walks the roots, sorts the widgets found, lets each append its items and
 * puts the overlay last; pointer events go the other way and reach the overlay first.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "core/asset_catalog.h"
#include "core/behaviour.h"
#include "core/content.h"
#include "platform/render/visible_items.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/widget.h"

namespace quillo {

UiSystem::UiSystem(World& world, LabelRenderer* text)
    : world_(world),
      text_(text),
      localization_(world.content().dir() / "i18n", world.log()) {
    world.services().provide<UiSystem>(this);
    world.services().provide<Localization>(&localization_);
}

UiSystem::~UiSystem() {
    // Withdrawn here because the services point at this object and its member, which are about to
    // go.
    world_.services().remove<UiSystem>();
    world_.services().remove<Localization>();
}

bool UiSystem::dispatchPointer(const PointerEvent& e) {
    if (overlay_.handlePointer(e)) return true;
    return pointers_.dispatch(world_, e);
}

void UiSystem::appendDrawItems(DrawList& list) {
    Screen screen = screenOf(world_);
    collectUiObjects(world_, screen, entries_);
    drawn_.clear();
    // The collected items point into the entry list, so that list must not change until drawing is
    // done.
    for (const UiEntry& e : entries_)
        e.object->forEachComponent<UiWidget>([&](UiWidget& w) {
            if (w.isActiveAndEnabled()) drawn_.push_back({&w, &e, drawn_.size()});
        });
    std::sort(drawn_.begin(), drawn_.end(), [](const Drawn& a, const Drawn& b) {
        // Panel depth outweighs widget depth: a widget of depth 100 in panel 0 lies beneath one of
        // depth 0 in panel 1.
        if (a.entry->panel.panelDepth != b.entry->panel.panelDepth)
            return a.entry->panel.panelDepth < b.entry->panel.panelDepth;
        if (a.widget->depth != b.widget->depth) return a.widget->depth < b.widget->depth;
        return a.seq < b.seq;
    });
    for (const Drawn& d : drawn_) {
        UiDrawContext ctx{*d.entry->root, screen, d.entry->panel, this, &d.entry->frame};
        size_t first = list.items.size();
        d.widget->appendDrawItems(list, ctx);
        dropUnseen(list, first, screen);
    }
    runOverlay();
    list.items.insert(list.items.end(), overlay_.items().begin(), overlay_.items().end());
}

void UiSystem::runOverlay() {
    // Drawing and renderFrame may both ask in one frame; the second call returns here and the
    // overlay's items stay as built. The count is stored before the hooks run, so a nested call
    // returns too.
    if (overlayFrame_ == world_.frameCount()) return;
    overlayFrame_ = world_.frameCount();
    overlay_.beginFrame(text_, localization_.language());
    world_.runOverlayHooks(overlay_);
    overlay_.endFrame();
}

bool dispatchUiPointer(World& world, const PointerEvent& e) {
    UiSystem* ui = world.services().find<UiSystem>();
    return ui && ui->dispatchPointer(e);
}

void appendUiDrawItems(World& world, DrawList& list) {
    if (UiSystem* ui = world.services().find<UiSystem>()) ui->appendDrawItems(list);
}

}  // namespace quillo
