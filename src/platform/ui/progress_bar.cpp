#include "platform/ui/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "core/callback_entry.h"
#include "core/json.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/ui/scroll_view.h"

namespace quillo {

float UiProgressBar::snapped(float v) const {
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        float n = static_cast<float>(numberOfSteps - 1);
        v = std::nearbyint(v * n) / n;
    }
    return v;
}

void UiProgressBar::onAttached() {
    value = snapped(std::isfinite(value) ? value : 0.0f);
    updateDisplay();
}

void UiProgressBar::setValue(float v) {
    if (!std::isfinite(v)) return;
    float next = snapped(v);
    if (next == value) return;
    value = next;
    ForceUpdate();
    if (!fromView_)
        if (UiScrollView* view = view_.get()) view->followBar(*this);
    if (delayActionExcution && delay > 0)
        startRoutine(runChangeLater(delay, value));
    else
        runChange(value);
}

void UiProgressBar::followScrollView(UiScrollView* view) { view_ = Ref<UiScrollView>(view); }

void UiProgressBar::setValueFromView(float v) {
    fromView_ = true;
    setValue(v);
    fromView_ = false;
}

void UiProgressBar::ForceUpdate() { updateDisplay(); }

void UiProgressBar::updateDisplay() {
    if (UiSprite* fg = foreground.get()) fg->setFillAmount(value);
    if (SceneObject* t = thumb.get()) {
        LocalBox box = localBox();
        Vec3 p = t->transform().localPosition();
        if (vertical)
            p.y = box.y0 + box.height() * value;
        else
            p.x = box.x0 + box.width() * value;
        t->transform().setLocalPosition(p);
    }
}

float UiProgressBar::valueAt(Vec2 screen) const {
    LocalBox box = localBox();
    Vec2 p = localPointOf(screen);
    float span = vertical ? box.height() : box.width();
    if (span <= 0) return value;
    return vertical ? (p.y - box.y0) / span : (p.x - box.x0) / span;
}

void UiProgressBar::runChange(float changedTo) const {
    World& w = world();
    for (const CallbackEntry& e : std::vector<CallbackEntry>(onChange.entries)) {
        Object* target = e.target.get();
        if (!target) continue;
        Json args = e.args;
        if (args.is_array())
            for (auto& a : args)
                if (a.is_string() && a.get<std::string>() == "$value") a = changedTo;
        invokeOperation(w, *target, e.operation, args);
    }
}

Routine UiProgressBar::runChangeLater(float seconds, float changedTo) {
    co_await wait(seconds);
    runChange(changedTo);
}

}  // namespace quillo
