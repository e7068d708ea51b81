// A sound asset as the audio layer knows it before any device touches it: its name, the file
// it comes from (<assets>/sound/<name>.wav or .ogg) and its length, read from the header.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillo {

struct AudioClip {
    std::string name;
    std::filesystem::path file;
    double length = 0;  // seconds
    int sampleRate = 0;
    int channels = 0;
};

// The clip's file in the assets folder: the WAV if there is one, else the OGG.
std::optional<std::filesystem::path> findClipFile(const std::filesystem::path& assetsDir, const std::string& name);

// Reads a WAV (PCM or float) or Ogg Vorbis header; on failure `error` says why.
std::optional<AudioClip> readAudioClip(const std::string& name, const std::filesystem::path& file, std::string& error);

}  // namespace quillo
