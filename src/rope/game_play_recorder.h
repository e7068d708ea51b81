// Records every announced move and stop of the ropes present when it is created, plays them
// back against the scene by their time stamps (one a frame), and saves them to the scene's
// action file in the data folder.
#pragma once

#include <vector>

#include "core/behaviour.h"
#include "rope/game_play_action.h"

namespace quillo {

struct RopeAnnouncement;

class GamePlayRecorder : public Behaviour {
public:
    void Play();
    // False (with an error line) when the file could not be written.
    bool Save();

    const std::vector<GamePlayActionPtr>& recorded() const { return actions; }
    bool playing() const { return isplaying; }

    void onCreate() override;
    void onFrame() override;

private:
    void GamePlayActionHandler(const RopeAnnouncement& announcement);
    void WriteGamePlayAction(std::vector<unsigned char>& buffer, const GamePlayAction& action) const;
    void playFront();

    std::vector<GamePlayActionPtr> actions;
    bool isplaying = false;
    float playtime = 0;
};

}  // namespace quillo
