/*
 * Converts between root units and screen pixels and keeps the root's scale in step with its
 * virtual height.
 */
#include "platform/ui/ui_root.h"

#include <algorithm>

#include "core/scene_object.h"

namespace quillo {

void UiRoot::setVirtualHeight(int h) {
    virtualHeight = h > 0 ? h : 1;
    applyScale();
}

float UiRoot::visibleWidth(const Screen& screen) const {
    float full = virtualWidth(screen);
    if (columnAspect <= 0) return full;
    return std::min(full, static_cast<float>(height()) * columnAspect);
}

Vec2 UiRoot::toScreen(Vec2 p, const Screen& screen) const {
    // On a screen 1280 pixels high with a virtual height of 2560, k is 0.5, so a point 100 units
    // above the centre lands 50 pixels above it.
    float k = pixelsPerUnit(screen);
    return {screen.width / 2.0f + p.x * k, screen.height / 2.0f - p.y * k};
}

Vec2 UiRoot::fromScreen(Vec2 px, const Screen& screen) const {
    float k = pixelsPerUnit(screen);
    return {(px.x - screen.width / 2.0f) / k, (screen.height / 2.0f - px.y) / k};
}

void UiRoot::applyScale() {
    float s = 2.0f / static_cast<float>(height());
    Vec3 current = transform().localScale();
    // Written only when it differs, since the tree walk calls this each time.
    if (current.x != s || current.y != s) transform().setLocalScale({s, s, 1});
}

UiRoot* UiRoot::of(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->transform().parent())
        if (auto* r = o->getComponent<UiRoot>()) return r;
    return nullptr;
}

}  // namespace quillo
