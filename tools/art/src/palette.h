// The shared colour palette of all art sources: named colours read from one JSON file,
// written into SVG text wherever a source says {{name}}.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace quillo::art {

class Palette {
public:
    // Reads {"name": "#rrggbb", ...}; a malformed file or colour is an ArtError naming the file.
    static Palette load(const std::filesystem::path& file);
    static Palette fromJsonText(std::string_view text, const std::string& label);

    // Replaces every {{name}} in text by its colour; an unknown name or an unclosed
    // placeholder is an ArtError naming `label`.
    std::string apply(std::string_view text, const std::string& label) const;

    const std::map<std::string, std::string>& colours() const { return colours_; }

private:
    std::map<std::string, std::string> colours_;
};

}  // namespace quillo::art
