// The stored text of a level record (settings store): any text reads without harm, and the
// text written back from it reads back to the very same text.
#include <cstdlib>

#include "core/scene_object.h"
#include "fuzz_input.h"
#include "progress/level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillo;
    static Level& record = [] () -> Level& {
        World& world = *fuzz::session().world;
        SceneObject& holder = world.createObject("Record");
        world.makePersistent(holder);
        return holder.addComponent<Level>();
    }();
    fuzz::session();
    record.DeserializeData(std::string(fuzz::text(data, size)));
    const std::string written = record.SerializeData();
    record.DeserializeData(written);
    if (record.SerializeData() != written) std::abort();  // a stored record must survive a reload
    return 0;
}
