// A button: a click runs its callback list and tells the pointer listeners on its object.
// Disabled, its touch area is off and it shows its disabled look at once; enabled again it
// shows its normal look at once. Hover and pressed looks change the colour and, where set,
// the sprite of its target sprite (the sprite on its own object unless another is given); a
// press also squeezes the button briefly (a scale tween in real time, so paused menus answer).
#pragma once

#include <string>

#include "core/callback_list.h"
#include "core/ref.h"
#include "platform/render/tween.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace quillo {

class UiButton : public UiWidget {
public:
    enum class Look { Normal, Hover, Pressed, Disabled };

    CallbackList onClick;                        // run on each click
    bool isEnabled = true;                       // takes presses; off: shows the disabled look
    Ref<UiSprite> target;                        // sprite that shows the looks; none: the one on this object
    Color normalColor{1, 1, 1, 1};               // target's colour per look, RGBA 0 to 1
    Color hoverColor{0.9f, 0.9f, 0.9f, 1};       // under a mouse pointer
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};  // held down
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};    // switched off
    // Sprite names per look; empty ones keep the normal sprite. With none set the sprite is
    // never touched, so bindings may set it freely.
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    // How much a press squeezes the button (a fraction of its size; 0: not at all) and for how long.
    float pressScale = 0.08f;
    float pressSeconds = 0.16f;  // real seconds

    void Enable() { setInteractable(true); }
    void Disable() { setInteractable(false); }
    void setInteractable(bool on);
    Look look() const { return look_; }
    // Runs the click as a tap would (does nothing while disabled).
    void click();

    void onAttached() override;
    void checkContent(std::vector<FieldFault>& faults) const override;
    bool catchesPointer() const override { return isEnabled; }
    bool isControl() const override { return true; }
    void pointerDown(Vec2 screen) override;
    void pointerMove(Vec2 screen, bool dragging) override;
    void pointerUp(bool inside) override;
    void pointerClick() override { click(); }
    void hoverChanged(bool hovered) override;

private:
    UiSprite* targetSprite() const;
    void showLook(Look look);
    void squeeze();

    Look look_ = Look::Normal;
    bool pressed_ = false, hovered_ = false;
    Ref<Tween> pressTween_;
};

}  // namespace quillo
