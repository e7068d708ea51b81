// A language button: its click list calls SetLanguage, which makes `Language` the current
// interface language.
#pragma once

#include "core/behaviour.h"
#include "display/languages.h"

namespace quillo {

class LanguageSetter : public Behaviour {
public:
    Languages Language = Languages::ENG;  // the language this button sets

    void SetLanguage();
};

inline constexpr const char* kLanguageKey = "Language";

// Sets the interface language by name and stores it under "Language", so the next start
// shows it too; false (with an error line) without a localisation service or for a name it
// refuses.
bool setInterfaceLanguage(World& world, const std::string& name);

// At start: the language stored under "Language" becomes the interface language. A stored
// name the game does not offer leaves English, with one log line.
void restoreStoredLanguage(World& world);

}  // namespace quillo
