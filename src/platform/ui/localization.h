// The interface language: texts by key from content/i18n/<NAME>.json for the current
// language name. Labels with a key notice a change through `revision()`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillo {

class Log;

class Localization {
public:
    Localization(std::filesystem::path folder, Log& log);

    // The nine names the game offers; only these are accepted (they name files).
    static const std::vector<std::string>& languageNames();
    // A text longer than this is refused: no screen shows it, and drawing it would stall.
    static constexpr std::size_t kMaxLocalisedTextBytes = 4096;

    // Switches the language; an unknown name is refused with an error line. A missing or
    // broken file is reported and its texts fall back to English, then to the key itself.
    bool setLanguage(const std::string& name);
    const std::string& language() const { return language_; }
    std::string text(const std::string& key) const;
    bool has(const std::string& key) const { return current_.count(key) > 0; }
    uint64_t revision() const { return revision_; }

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    bool load(const std::string& name, Table& out, bool report) const;

    std::filesystem::path folder_;
    Log& log_;
    std::string language_ = "ENG";
    Table current_, english_;
    uint64_t revision_ = 1;
};

}  // namespace quillo
