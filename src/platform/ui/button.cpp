/*
 * Turns pointer events and enabling into one of four looks, and clicks into a run of the callback
 * list. Handlers record the press and hover flags, then pass a look to `showLook`, which writes
 * the colour and perhaps the sprite name to the target. The flags outlive single events, so a
 * later release or re-enabling can choose the right look.
 */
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
    // The sprite's own name is saved once another look has one; `showLook` changes sprites only
    // when `normalSprite` is set, and needs it to change back.
    if (t && anySprite && normalSprite.empty()) normalSprite = t->spriteName;
    showLook(isEnabled ? Look::Normal : Look::Disabled);
}

void UiButton::checkContent(std::vector<FieldFault>& faults) const {
    // Beyond half its size a squeeze reads as the button vanishing, not as a press.
    if (pressScale < 0 || pressScale > 0.5f) faults.push_back({"pressScale", "must be between 0 and 0.5"});
    if (pressSeconds < 0) faults.push_back({"pressSeconds", "must not be negative"});
}

void UiButton::setInteractable(bool on) {
    isEnabled = on;
    // Dropping the press here keeps later pointer moves from bringing back the pressed look.
    // `hoverChanged` still records hovering while disabled, so enabling can go straight to the
    // hover look.
    if (!on) pressed_ = hovered_ = false;
    showLook(on ? (hovered_ ? Look::Hover : Look::Normal) : Look::Disabled);
}

void UiButton::showLook(Look look) {
    look_ = look;
    UiSprite* t = targetSprite();
    if (!t) return;
    // Both arrays are indexed by the look's value, so their order must match the `Look` enum.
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
    squeeze();
}

void UiButton::squeeze() {
    if (pressScale <= 0 || pressSeconds <= 0) return;
    Tween* tween = pressTween_.get();
    // The tween is added on the first press and reused afterwards, so presses don't pile up
    // components.
    if (!tween) {
        tween = &sceneObject().addComponent<Tween>();
        pressTween_ = tween;
    }
    tween->Stop();  // a second press starts from the rest size, not from mid-squeeze
    tween->channel = TweenChannel::Scale;
    tween->shape = TweenShape::Pulse;
    tween->amount = {-pressScale, -pressScale, 0};
    tween->duration = pressSeconds;
    tween->realTime = true;
    tween->Play();
}

void UiButton::pointerMove(Vec2 screen, bool) {
    if (!isEnabled || !pressed_) return;
    // `pressed_` stays set when the pointer slides off, so sliding back shows the pressed look
    // again.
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
    // During a press only the flag changes; `pointerUp` reads it to pick the look afterwards.
    if (!isEnabled || pressed_) return;
    showLook(hovered ? Look::Hover : Look::Normal);
}

}  // namespace quillo
