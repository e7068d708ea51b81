// Test helper: a fresh temporary folder of font files, removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillo {

class FontFolder {
public:
    // Copies the given font files into a new empty folder.
    explicit FontFolder(const std::vector<std::string>& fonts = {});
    ~FontFolder();
    FontFolder(const FontFolder&) = delete;
    FontFolder& operator=(const FontFolder&) = delete;

    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace quillo
