/*
 * Fills a Registry with the kinds of the engine and the game by calling one registration function
 * after another. Session::open runs it on the fresh registry before it opens the content and
 * builds the world.
 */
#include "app/type_list.h"

#include "app/menu_types.h"
#include "audio/audio_behaviours.h"
#include "core/core_types.h"
#include "core/registry.h"
#include "display/display_types.h"
#include "hints/hint_types.h"
#include "hints/tutorial_types.h"
#include "level/level_types.h"
#include "level_ui/level_ui_types.h"
#include "mechanisms/mechanism_types.h"
#include "mechanisms/slider.h"
#include "mechanisms/timed_types.h"
#include "platform/audio/audio_types.h"
#include "platform/input/input_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_layer.h"
#include "platform/ui/ui_types.h"
#include "progress/level_item_opener.h"
#include "progress/progress_types.h"
#include "rope/rope_types.h"

namespace quillo {

// Each layer adds its registration here, engine layers before the game's subsystems so
// that base kinds exist before the kinds built on them.
void registerAllTypes(Registry& registry) {
    registerCoreTypes(registry);
    registerRenderTypes(registry);
    registerPhysicsTypes(registry);
    registerInputTypes(registry);
    registerUiTypes(registry);
    registerAudioTypes(registry);
    // The game's own kinds start here. A function whose kinds build on those of another must stay
    // below it. Code that looks a kind up by name, as Session::enterHintMode does, gets null for
    // one whose registration is left out, so the gap shows only at run time.
    registerProgressTypes(registry);
    registerHintTypes(registry);
    registerAudioBehaviours(registry);
    registerMechanismTypes(registry);
    registerRopeTypes(registry);
    registerSliderType(registry);
    registerTimedTypes(registry);
    registerDisplayTypes(registry);
    registerTutorialTypes(registry);
    registerMenuTypes(registry);
    registerLevelTypes(registry);
    registerLevelUiTypes(registry);
    registerLevelItemTypes(registry);
}

}  // namespace quillo
