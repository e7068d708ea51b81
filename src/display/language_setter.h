// A language button: its click list calls SetLanguage, which makes `Language` the current
// interface language.
#pragma once

#include "core/behaviour.h"
#include "display/languages.h"

namespace quillo {

class LanguageSetter : public Behaviour {
public:
    Languages Language = Languages::ENG;

    void SetLanguage();
};

// Sets the interface language by name; false (with an error line) without a localisation
// service or for a name it refuses.
bool setInterfaceLanguage(World& world, const std::string& name);

}  // namespace quillo
