// The hint confirmation panel: shows how many hints are left (settings key "HINTS", 25 the
// first time) and, on its confirm button, takes one and starts the hint run.
#pragma once

#include <cstdint>

#include "core/behaviour.h"
#include "core/ref.h"

namespace quillo {

class SceneObject;
class UiButton;
class UiLabel;

constexpr const char* kHintsKey = "HINTS";
constexpr std::int32_t kStartingHints = 25;

class HintMessageController : public Behaviour {
public:
    Ref<UiLabel> lbl_hintsCount;         // shows the hints left
    Ref<UiButton> btn_show;              // the confirm button, on only with a hint to take
    Ref<SceneObject> NoAdsAvailableMSG;  // scene content; no operation reads it

    std::int32_t hintsLeft() const { return availableHints; }

    // Reads and shows the count; the confirm button is on only with a hint to take.
    void onStart() override;
    // Takes one hint and starts the hint run.
    void ShowHint();

private:
    void showCount();
    std::int32_t availableHints = 0;
};

}  // namespace quillo
