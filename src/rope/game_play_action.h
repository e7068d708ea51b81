// The records a rope's announcements carry: the action (what, which rope, when) and the
// payload around it, whose `Handled` flag lets a subscriber keep the rope from acting.
#pragma once

#include <memory>
#include <string>

namespace quillo {

struct GamePlayAction {
    std::string ActionName;  // "MoveForward", "MoveBackward" or "Stop"
    std::string ObjectName;  // the rope's scene object
    float Time = 0;          // game clock at the announcement, seconds

    // "Action[12.5:Rope1->Stop]"
    std::string ToString() const;
};

// Shared, never copied: the recorder keeps the very action the rope made.
using GamePlayActionPtr = std::shared_ptr<GamePlayAction>;

struct GamePlayActionEventArgs {
    GamePlayActionPtr action = std::make_shared<GamePlayAction>();
    bool Handled = false;
};

}  // namespace quillo
