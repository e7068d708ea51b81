// The gameplay recorder's action file: where it lies and how an action is written into it.
//
// Byte form of one action, little-endian, records back to back with nothing around them:
//   float32  Time (IEEE 754, seconds)
//   uint32   byte length of ObjectName, then its UTF-8 bytes
//   uint32   byte length of ActionName, then its UTF-8 bytes
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rope/game_play_action.h"

namespace quillo {

// Appends the action's bytes at the end of the buffer.
void appendActionBytes(std::vector<unsigned char>& buffer, const GamePlayAction& action);

// <folder>/<scene>.dat, or nothing when the scene name is not one plain file name (empty,
// "." or "..", or holding a path separator or a NUL): a scene name is content and must not
// lead the file out of the data folder.
std::optional<std::filesystem::path> actionFilePath(const std::filesystem::path& folder, const std::string& sceneName);

// Replaces the file's whole content by `bytes`; an error message on failure.
std::optional<std::string> writeWholeFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);

}  // namespace quillo
