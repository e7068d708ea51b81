#include "audio/sound_controls.h"

#include "audio/music_manager.h"
#include "audio/sound_manager.h"
#include "audio/sound_switches.h"
#include "core/log.h"
#include "core/registry.h"
#include "core/scene_object.h"
#include "core/world_context.h"

namespace quillo {

namespace {

// The field "value" of a component's registered type (or a base), with the type declaring it.
struct ValueField {
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = nullptr;
};

ValueField valueFieldOf(const Component& c) {
    for (const TypeInfo* t = c.type(); t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == "value") return {t, &f};
    return {};
}

}  // namespace

void SoundButton::OnClick() {
    if (MusicManager* manager = MusicManager::instance(world())) manager->HandleSoundStatus(key);
}

void SoundScroll::onStart() {
    Scroll.reset();
    for (auto& c : sceneObject().components())
        if (c.get() != this && valueFieldOf(*c).field) {
            Scroll = Ref<Component>(c.get());
            break;
        }
    if (!Scroll)
        log().error("SoundScroll on '" + sceneObject().path() +
                    "': no scroll bar (a component with a value) on its object");
    SoundSwitches switches(world());
    if (switches.has(key)) {
        setScrollValue(static_cast<float>(switches.get(key)));
    } else {
        switches.set(key, 1);
        setScrollValue(1);
    }
}

std::optional<float> SoundScroll::scrollValue() const {
    Component* c = Scroll.get();
    if (!c) return std::nullopt;
    ValueField v = valueFieldOf(*c);
    WriteContext ctx(world().registry());
    Json value = v.field->write(v.owner->self(c), ctx);
    if (!value.is_number()) return std::nullopt;
    return value.get<float>();
}

void SoundScroll::setScrollValue(float value) {
    Component* c = Scroll.get();
    if (!c) return;
    ValueField v = valueFieldOf(*c);
    WorldReadContext ctx(world());
    try {
        v.field->read(v.owner->self(c), Json(value), ctx);
    } catch (FieldError& e) {
        log().error("SoundScroll on '" + sceneObject().path() +
                    "': the scroll bar's value cannot be set: " + e.message);
    }
}

void SoundScroll::HandleSoundScroll() {
    std::optional<float> value = scrollValue();
    if (!value) return;
    SoundManager* manager = SoundManager::instance(world());
    if (!manager) return;
    if (*value == 0.0f) manager->DisableSound(key);
    if (*value == 1.0f) manager->EnableSound(key);
}

void ButtonClickSound::btn_Click() {
    log().info("bttttttttttttttttttttttttn ");
    if (SoundManager* manager = SoundManager::instance(world())) manager->PlaySoundEffectOneShoot(_ButtonSound);
}

}  // namespace quillo
