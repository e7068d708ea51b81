/*
 * Reads named colours from JSON and writes them into SVG text. Colours are checked while loading,
 * so apply only has to look names up and can insert what it finds unchanged.
 */
#include "palette.h"

#include "art_error.h"
#include "text_file.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace quillo::art {

namespace {

// Takes exactly '#' and six hex digits in either case; short forms such as "#fff" are refused.
bool isHexColour(const std::string& value) {
    if (value.size() != 7 || value[0] != '#') return false;
    for (std::size_t i = 1; i < value.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(value[i]))) return false;
    return true;
}

}  // namespace

Palette Palette::load(const std::filesystem::path& file) {
    return fromJsonText(readTextFile(file), file.string());
}

Palette Palette::fromJsonText(std::string_view text, const std::string& label) {
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // check turns into an ArtError.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw ArtError(label + ": the palette must be a JSON object of \"name\": \"#rrggbb\" entries");
    Palette palette;
    for (const auto& [name, value] : doc.items()) {
        if (!value.is_string() || !isHexColour(value.get<std::string>()))
            throw ArtError(label + ": palette colour '" + name + "' is not a \"#rrggbb\" text");
        palette.colours_[name] = value.get<std::string>();
    }
    return palette;
}

// Scans once from left to right and does not rescan inserted colours. In "a{{ink}}b" open is 1 and
// close is 6, so the name is "ink" and the scan resumes at 8. Spaces inside the braces count as
// part of the name.
std::string Palette::apply(std::string_view text, const std::string& label) const {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t open = text.find("{{", pos);
        if (open == std::string_view::npos) break;
        std::size_t close = text.find("}}", open + 2);
        if (close == std::string_view::npos)
            throw ArtError(label + ": unclosed palette placeholder '{{' at offset " + std::to_string(open));
        std::string name(text.substr(open + 2, close - open - 2));
        auto found = colours_.find(name);
        if (found == colours_.end())
            throw ArtError(label + ": unknown palette colour '" + name + "'");
        out.append(text.substr(pos, open - pos));
        out.append(found->second);
        pos = close + 2;
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace quillo::art
