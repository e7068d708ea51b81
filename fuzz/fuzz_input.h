// The entry point every fuzz target defines, and what the targets share: the game's content
// folder and a headless session whose extra scene "Fuzz" each input may replace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/session.h"
#include "core/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Opens the shared session before the first input, so that its start-up is not timed as one.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace quillo::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input as a content document, read as the game reads content; nothing when refused.
inline std::optional<Json> document(const std::uint8_t* data, std::size_t size) {
    ContentFault fault;
    return parseJsonText(text(data, size), fault);
}

// One session for the whole run, on a copy of the game's build list with "Fuzz" at its end
// and the game's own templates, project settings, localisation and animators.
Session& session();
// Writes the scene file "Fuzz" and loads it; false (the scene refused) on content faults.
bool loadFuzzScene(std::string_view sceneText);
// Steps the loaded scene for some frames of 1/60 s.
void play(int frames);

}  // namespace quillo::fuzz
