/*
 * Defines the shared reference through which a hint run is started.
 */
#include "hints/hint_run.h"

namespace quillo {

Ref<HintRunStarter> HintRunStarter::current;

}  // namespace quillo
