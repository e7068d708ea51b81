/*
 * Encodes an image in memory by letting cairo stream the PNG into a string. The surface borrows
 * the image's pixels without a copy, which works because both use packed 32-bit rows.
 */
#include "png_write.h"

#include "art_error.h"

#include <cairo.h>

namespace quillo::art {

namespace {

// Called by cairo once per chunk, in file order; `closure` is the string that encodePng passed in.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string encodePng(const Image& image) {
    const int stride = image.width * static_cast<int>(sizeof(std::uint32_t));
    // cairo only reads the pixels while encoding.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width, image.height, stride);
    std::string bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    // The status is already saved, so the surface can go before a throw.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw ArtError(std::string("PNG encoding failed: ") + cairo_status_to_string(status));
    return bytes;
}

}  // namespace quillo::art
