// Small behaviours of the menu screens: the back key quits, a button that starts switched
// off, the rate button's marker, and the ads identifiers (the project setting "adsGameId").
#pragma once

#include <string>

#include "core/behaviour.h"

namespace quillo {

inline constexpr const char* kAdsGameIdSetting = "adsGameId";

// Quits the game as soon as the back (escape) key goes down, whatever is shown.
class ExitHandler : public Behaviour {
public:
    void Exit();
    void onFrame() override;
};

// Switches off the button on its own object when the scene starts.
class DisableButton : public Behaviour {
public:
    void onStart() override;
};

// Marks the rate button; nothing looks for it.
class RateButton : public Behaviour {};

// Holds the ads service's identifiers; nothing reads them.
class AdsInitializer : public Behaviour {
public:
    static constexpr const char* RewardedVideoZone = "rewardedVideo";
    const std::string& APP_ID() const { return appId_; }

    void onCreate() override;

private:
    std::string appId_;
};

}  // namespace quillo
