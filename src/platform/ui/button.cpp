#include "platform/ui/button.h"

#include "core/scene_object.h"
#include "core/world.h"

namespace quillo {

UiSprite* UiButton::targetSprite() const {
    if (UiSprite* t = target.get()) return t;
    return sceneObject().getComponent<UiSprite>();
}

void UiButton::onAttached() {
    UiSprite* t = targetSprite();
    bool anySprite = !hoverSprite.empty() || !pressedSprite.empty() || !disabledSprite.empty();
    if (t && anySprite && normalSprite.empty()) normalSprite = t->spriteName;
    showLook(isEnabled ? Look::Normal : Look::Disabled);
}

void UiButton::setInteractable(bool on) {
    isEnabled = on;
    if (!on) pressed_ = hovered_ = false;
    showLook(on ? (hovered_ ? Look::Hover : Look::Normal) : Look::Disabled);
}

void UiButton::showLook(Look look) {
    look_ = look;
    UiSprite* t = targetSprite();
    if (!t) return;
    const Color colors[] = {normalColor, hoverColor, pressedColor, disabledColor};
    const std::string* sprites[] = {&normalSprite, &hoverSprite, &pressedSprite, &disabledSprite};
    t->color = colors[static_cast<int>(look)];
    if (!normalSprite.empty()) {
        const std::string& s = *sprites[static_cast<int>(look)];
        t->spriteName = s.empty() ? normalSprite : s;
    }
}

void UiButton::click() {
    if (!isEnabled || !isActiveAndEnabled()) return;
    onClick.run(world());
}

void UiButton::pointerDown(Vec2) {
    if (!isEnabled) return;
    pressed_ = true;
    showLook(Look::Pressed);
}

void UiButton::pointerMove(Vec2 screen, bool) {
    if (!isEnabled || !pressed_) return;
    bool over = hitsScreenPoint(screen);
    showLook(over ? Look::Pressed : Look::Normal);
}

void UiButton::pointerUp(bool inside) {
    pressed_ = false;
    if (!isEnabled) return;
    showLook(inside && hovered_ ? Look::Hover : Look::Normal);
}

void UiButton::hoverChanged(bool hovered) {
    hovered_ = hovered;
    if (!isEnabled || pressed_) return;
    showLook(hovered ? Look::Hover : Look::Normal);
}

}  // namespace quillo
