// A sim script (--script), read and then played against the first level for half a second:
// pointer events anywhere, key presses, drags and calls of any operation with any arguments.
#include "app/script_player.h"
#include "fuzz_input.h"
#include "platform/input/input_script_events.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillo;
    static ScriptEvents events = [] {
        ScriptEvents e;
        registerCallScriptEvent(e);
        registerInputScriptEvents(e);
        return e;
    }();
    static ScriptPlayer& player = fuzz::session().world->addSystem<ScriptPlayer>(events);
    auto script = fuzz::document(data, size);
    std::string error;
    if (!script || !player.loadJson(*script, error)) {
        player.loadJson(Json::array(), error);  // nothing left to play
        return 0;
    }
    World& world = *fuzz::session().world;
    world.setTimeScale(1);
    if (world.loadSceneNow(4)) fuzz::play(30);
    player.loadJson(Json::array(), error);
    return 0;
}
