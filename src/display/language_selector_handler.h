// A language slider: each change picks the language name nearest the slider's position
// along `Languages` (first name at 0, last at 1). The slider on its object also follows the
// current language when something else (a language button, the stored choice) sets it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/behaviour.h"

namespace quillo {

class LanguageSelectorHandler : public Behaviour {
public:
    std::vector<std::string> Languages{"ENG", "ARA", "FRE"};  // language names spread along the slider, 0 to 1

    void OnSelectedLanguageChanged(float selection);
    // The entry `selection` stands for; -1 when the list is empty.
    int indexFor(float selection) const;

    void onStart() override { follow(); }
    void onFrame() override { follow(); }

private:
    // Moves the slider to the current language when that changed since the last look.
    void follow();

    uint64_t seenRevision_ = 0;
};

}  // namespace quillo
