// A language slider: each change picks the language name nearest the slider's position
// along `Languages` (first name at 0, last at 1).
#pragma once

#include <string>
#include <vector>

#include "core/behaviour.h"

namespace quillo {

class LanguageSelectorHandler : public Behaviour {
public:
    std::vector<std::string> Languages{"ENG", "ARA", "FRE"};

    void OnSelectedLanguageChanged(float selection);
    // The entry `selection` stands for; -1 when the list is empty.
    int indexFor(float selection) const;
};

}  // namespace quillo
