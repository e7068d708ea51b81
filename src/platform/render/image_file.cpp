/*
 * Decodes image files into tightly packed RGBA pixels through SDL_image and writes such pixels out
 * as PNG through libpng. Both directions report failure through the return value and a reason in
 * the error string, which is left untouched on success. Writing checks the image before opening
 * the file and removes the file again if any later step fails.
 */
#include "platform/render/image_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace quillo {

std::shared_ptr<Image> readImageFile(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = "cannot read image " + file.string() + ": " + IMG_GetError();
        return nullptr;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which is what Image
    // holds and what the PNG writer passes on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert image " + file.string() + ": " + SDL_GetError();
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->width = rgba->w;
    image->height = rgba->h;
    image->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed width * 4; one block copy would then
    // carry the padding along and skew the picture.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    image->revision = 1;
    return image;
}

namespace {

// libpng requires an error handler not to return. The message goes into the string owned by
// writePngFile(), which lies outside the frame being jumped out of, and so survives the jump.
void failPngWrite(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

// libpng reports faults by jumping back here, so nothing in this frame changes after setjmp.
bool writePng(png_structp png, png_infop info, FILE* out, const Image& image) {
    // setjmp must come before the libpng calls below, since any of them may jump here; the second
    // return is non-zero and becomes a plain false.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, out);
    // Screenshots are written far more often than they are kept: speed over size.
    png_set_compression_level(png, 1);
    // One fixed filter saves libpng from trying several on each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4);
    png_write_end(png, info);
    return true;
}

}  // namespace

bool writePngFile(const Image& image, const std::filesystem::path& file, std::string& error) {
    // writePng() steps through the buffer by width and height alone, so a buffer of another size
    // would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "cannot write " + file.string() + ": empty or malformed image";
        return false;
    }
    FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::string pngError;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, failPngWrite, ignorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && writePng(png, info, out, image);
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here after
    // libpng has succeeded.
    bool closed = std::fclose(out) == 0;
    if (!ok || !closed) {
        error = "cannot write " + file.string() + ": " + (pngError.empty() ? std::strerror(errno) : pngError);
        std::remove(file.string().c_str());  // no half-written picture left behind
        return false;
    }
    return true;
}

}  // namespace quillo
