// What the two font lookups (fontconfig on the desktop, the page's own files in the browser)
// read alike: which files are fonts, and the font files of a folder in a fixed order.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

class Log;

bool isFontFile(const std::filesystem::path& file);

// The .ttf/.otf/.ttc/.otc files in the folder and its subfolders, sorted so that every machine
// sees them in the same order; a folder that cannot be read is reported in the log.
std::vector<std::filesystem::path> fontFilesIn(const std::string& folder, Log& log);

// A name as the log quotes it.
std::string quotedName(std::string_view text);

}  // namespace quillo
