// Reading and writing PNG files as straight-alpha RGBA images (SDL2_image; no display needed).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/draw_list.h"

namespace quillo {

// nullptr and a reason in `error` when the file is missing or not an image.
std::shared_ptr<Image> readImageFile(const std::filesystem::path& file, std::string& error);
bool writePngFile(const Image& image, const std::filesystem::path& file, std::string& error);

}  // namespace quillo
