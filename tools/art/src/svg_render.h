// Rasterises one SVG text with librsvg and cairo. The SVG's width and height are its size
// in pixels at scale 1; scale 2 renders the same picture at twice the size.
#pragma once

#include "image.h"

#include <string>
#include <string_view>

namespace quillo::art {

struct PixelSize {
    int width = 0;
    int height = 0;
};

class SvgDocument {
public:
    // Parses the text; a parse failure, a missing or fractional pixel size, or text
    // elements (which would depend on installed fonts) are ArtErrors naming `label`.
    SvgDocument(std::string_view svgText, std::string label);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    PixelSize baseSize() const { return size_; }
    Image render(int scale) const { return render({size_.width * scale, size_.height * scale}); }
    // The whole picture stretched to `target` pixels.
    Image render(PixelSize target) const;

private:
    struct Handle;
    Handle* handle_ = nullptr;
    std::string label_;
    PixelSize size_;
};

}  // namespace quillo::art
