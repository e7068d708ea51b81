// A folder of the process's own under the temporary folder, removed with the object.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace quillo {

struct ScratchFolder {
    explicit ScratchFolder(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()))) {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;
};

}  // namespace quillo
