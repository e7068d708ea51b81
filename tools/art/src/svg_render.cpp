/*
 * Wraps a librsvg handle that parses an SVG once and can then be rendered at many sizes. The
 * constructor leaves either a usable document with a whole-pixel size or an exception, so render
 * needs no check of the handle. GLib errors become ArtErrors that carry the document's label.
 */
#include "svg_render.h"

#include "art_error.h"

#include <cairo.h>
#include <cmath>
#include <cstring>
#include <librsvg/rsvg.h>

namespace quillo::art {

// Defined here so that the header needs no librsvg types.
struct SvgDocument::Handle {
    RsvgHandle* rsvg = nullptr;
};

namespace {

// Takes ownership of the error and frees it, so the caller must not use it afterwards. A null
// error is allowed.
std::string takeMessage(GError* error) {
    std::string message = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

// Allows for rounding in unit conversion: 20.0000001 counts as whole, 20.5 does not.
bool isWholePositive(double value) {
    return value >= 1.0 && std::fabs(value - std::round(value)) < 1e-6;
}

}  // namespace

SvgDocument::SvgDocument(std::string_view svgText, std::string label) : label_(std::move(label)) {
    if (svgText.find("<text") != std::string_view::npos)
        throw ArtError(label_ + ": text elements are not allowed (fonts differ between machines); "
                                "draw letters as paths");
    GError* error = nullptr;
    RsvgHandle* rsvg = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()),
                                                 svgText.size(), &error);
    if (!rsvg) throw ArtError(label_ + ": cannot parse SVG: " + takeMessage(error));
    // Must come before the size query, since physical units depend on it: at 96 dpi, 1in is 96
    // pixels.
    rsvg_handle_set_dpi(rsvg, 96.0);
    handle_ = new Handle{rsvg};

    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(rsvg, &w, &h) || !isWholePositive(w) ||
        !isWholePositive(h)) {
        // A destructor does not run when its constructor throws, so the handle is released by
        // hand.
        g_object_unref(rsvg);
        delete handle_;
        handle_ = nullptr;
        throw ArtError(label_ + ": the root <svg> needs whole-pixel width and height attributes");
    }
    size_ = {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

SvgDocument::~SvgDocument() {
    if (handle_) {
        g_object_unref(handle_->rsvg);
        delete handle_;
    }
}

Image SvgDocument::render(PixelSize target) const {
    const int w = target.width;
    const int h = target.height;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0.0, 0.0, static_cast<double>(w), static_cast<double>(h)};
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(handle_->rsvg, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!ok) {
        cairo_surface_destroy(surface);
        throw ArtError(label_ + ": cannot render SVG: " + takeMessage(error));
    }
    // Cairo may hold back drawing, so flush before reading the pixels directly.
    cairo_surface_flush(surface);

    Image image(w, h);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because cairo chooses its own stride, while Image rows have no gaps.
    for (int y = 0; y < h; ++y)
        std::memcpy(&image.at(0, y), data + static_cast<std::size_t>(y) * stride,
                    static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace quillo::art
