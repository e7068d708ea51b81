/*
 * Formats an action as text: time 1.5, object A, action B give "Action[1.5:A->B]".
 */
#include "rope/game_play_action.h"

#include <sstream>

namespace quillo {

std::string GamePlayAction::ToString() const {
    std::ostringstream out;
    out << "Action[" << Time << ":" << ObjectName << "->" << ActionName << "]";
    return out.str();
}

}  // namespace quillo
