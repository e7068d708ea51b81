#include "platform/ui/property_binding.h"

#include <cmath>
#include <sstream>

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quillo {

std::string UiPropertyBinding::textOf(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
        std::ostringstream out;
        out << d;
        return out.str();
    }
    if (v.is_null()) return "";
    return jsonText(v);
}

void UiPropertyBinding::Refresh() {
    if (applied_ && source.reads(world().registry(), shown_)) return;
    Json value = source.read(world().registry());
    if (applied_ && value == shown_) return;
    SceneObject& o = sceneObject();
    switch (shows) {
        case BindingShows::SpriteName:
            if (auto* s = o.getComponent<UiSprite>()) s->spriteName = textOf(value);
            break;
        case BindingShows::Text:
            if (auto* l = o.getComponent<UiLabel>()) l->setText(prefix + textOf(value) + suffix);
            break;
        case BindingShows::ButtonEnabled:
            if (auto* b = o.getComponent<UiButton>()) b->setInteractable(value.is_boolean() && value.get<bool>());
            break;
    }
    shown_ = std::move(value);
    applied_ = true;
}

}  // namespace quillo
