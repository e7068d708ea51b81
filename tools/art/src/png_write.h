// Encodes an image as PNG bytes (cairo's encoder: no time stamps, so the bytes are repeatable).
#pragma once

#include "image.h"

#include <string>

namespace quillo::art {

std::string encodePng(const Image& image);

}  // namespace quillo::art
