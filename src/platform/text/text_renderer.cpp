/*
 * Turns a UTF-8 string and a style into a measured block and, if asked, an RGBA image. Measuring
 * and drawing share one path: decode, break into lines, split each line into font runs, add up the
 * sizes, then stop or go on to draw. Drawing gathers the alpha of the rendered runs in a
 * single-channel buffer and applies the text colour at the end. A failure comes back as a message
 * in the block's error, not as an exception.
 */
#include "platform/text/text_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "core/log.h"
#include "platform/text/arabic_shaper.h"
#include "platform/text/font_runs.h"
#include "platform/text/line_breaker.h"
#include "platform/text/utf8.h"

namespace quillo {

namespace {

// Larger than any label; stops runaway content from asking for giant images.
constexpr int kMaxImageSide = 16384;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Right-to-left text that is not yet shaped goes to the shaper, which receives the wrap width and
// the same measuring function. Text already in visual order is filled from its end, because its
// first words stand at the right.
std::vector<std::u32string> breakIntoLines(std::u32string_view text, const TextStyle& style, FontSet& fonts) {
    const TextWidth width = [&](std::u32string_view piece) { return fonts.width(piece); };
    if (style.rightToLeft && !style.shapedRightToLeft) {
        return shapeRightToLeftLines(text, *style.rightToLeft, style.wrapWidth, width);
    }
    const FillFrom from = style.shapedRightToLeft ? FillFrom::End : FillFrom::Start;
    std::vector<std::u32string> lines;
    for (std::u32string_view paragraph : splitParagraphs(text)) {
        for (LineRange range : breakParagraph(paragraph, style.wrapWidth, width, from)) {
            lines.emplace_back(paragraph.substr(range.begin, range.end - range.begin));
        }
    }
    return lines;
}

// The box is as wide as the widest line, so the result is not negative. Centring rounds down: a
// line of 61 in a box of 100 starts at 19.
int alignedX(TextAlign align, int boxWidth, int lineWidth) {
    switch (align) {
        case TextAlign::Left: return 0;
        case TextAlign::Centre: return (boxWidth - lineWidth) / 2;
        case TextAlign::Right: return boxWidth - lineWidth;
    }
    return 0;
}

// Adds a rendered run's coverage (its alpha) into the block's coverage at (x, y).
void addCoverage(const SDL_Surface& surface, int x, int y, std::vector<std::uint8_t>& coverage, int width,
                 int height) {
    const SDL_PixelFormat& format = *surface.format;
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    for (int sy = 0; sy < surface.h; ++sy) {
        // Glyph surfaces can reach past the measured block; rows and columns outside it are
        // skipped to keep the writes inside the buffer.
        const int ty = y + sy;
        if (ty < 0 || ty >= height) continue;
        // The pitch counts bytes and may include padding, so the row is found with a byte pointer
        // before it is read as 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint32*>(pixels + static_cast<std::ptrdiff_t>(sy) * surface.pitch);
        for (int sx = 0; sx < surface.w; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= width) continue;
            const int source = static_cast<int>((row[sx] & format.Amask) >> format.Ashift);
            if (source == 0) continue;
            std::uint8_t& target = coverage[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(tx)];
            // Overlapping runs combine as layers, so the sum cannot pass 255: 128 over 128 gives
            // 128 + 63 = 191.
            target = static_cast<std::uint8_t>(source + target * (255 - source) / 255);
        }
    }
}

RgbaImage colourise(const std::vector<std::uint8_t>& coverage, int width, int height, TextColour colour) {
    RgbaImage image{width, height, std::vector<std::uint8_t>(coverage.size() * 4)};
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // Colour everywhere, even where transparent, so filtered edges do not darken.
        image.pixels[i * 4 + 0] = colour.r;
        image.pixels[i * 4 + 1] = colour.g;
        image.pixels[i * 4 + 2] = colour.b;
        // Adding 127 rounds to the nearest value: coverage 191 with alpha 200 gives 150, where
        // plain division would give 149.
        image.pixels[i * 4 + 3] = static_cast<std::uint8_t>((coverage[i] * colour.a + 127) / 255);
    }
    return image;
}

}  // namespace

TextRenderer::TextRenderer(FontResolver& resolver, FontCache& cache, Log& log)
    : resolver_(resolver), cache_(cache), log_(log) {}

TextBlock TextRenderer::render(std::string_view utf8, const TextStyle& style) { return layOut(utf8, style, true); }

TextBlock TextRenderer::measure(std::string_view utf8, const TextStyle& style) { return layOut(utf8, style, false); }

void TextRenderer::fail(TextBlock& block, std::string message) {
    log_.error(message);
    // Only the image is cleared; sizes already measured stay in the block.
    block.image = {};
    block.error = std::move(message);
}

TextBlock TextRenderer::layOut(std::string_view utf8, const TextStyle& style, bool draw) {
    TextBlock block;
    if (style.pixelSize <= 0) {
        fail(block, "Text size must be positive, got " + std::to_string(style.pixelSize));
        return block;
    }
    const std::u32string text = decodeUtf8(utf8);
    // Empty text is no error: the block comes back with its defaults and no font is looked up.
    if (text.empty()) return block;

    FontSet fonts(resolver_, cache_, style.language, style.pixelSize);
    if (!fonts.error().empty()) {
        block.error = fonts.error();  // the resolver or the cache has logged the details
        return block;
    }

    struct Line {
        std::vector<FontRun> runs;
        int width = 0;
    };
    std::vector<Line> lines;
    for (const std::u32string& lineText : breakIntoLines(text, style, fonts)) {
        Line line{fonts.runs(lineText), 0};
        for (const FontRun& run : line.runs) line.width += run.width;
        block.width = std::max(block.width, line.width);
        lines.push_back(std::move(line));
    }
    // Read only after all the lines have been split into runs, since each fallback font added
    // there can raise the line height.
    block.lineHeight = fonts.lineHeight();
    block.lineCount = static_cast<int>(lines.size());
    block.height = block.lineCount * block.lineHeight;
    block.fonts = fonts.faces();
    // Checked before the buffer is allocated, and ahead of the `draw` test, so measuring reports
    // the same failure as drawing.
    if (block.width > kMaxImageSide || block.height > kMaxImageSide) {
        fail(block, "Text too large to draw (" + std::to_string(block.width) + " x " + std::to_string(block.height) +
                        " pixels): \"" + std::string(utf8.substr(0, 40)) + "\"");
        return block;
    }
    // Text can have height but no width: a lone line break in left-to-right text gives two empty
    // lines, and so no image.
    if (!draw || block.width == 0 || block.height == 0) return block;

    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height));
    // The colour does not matter here, as only the surface's alpha is used.
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const int top = static_cast<int>(l) * block.lineHeight;
        int x = alignedX(style.align, block.width, lines[l].width);
        for (const FontRun& run : lines[l].runs) {
            TTF_Font* font = fonts.font(run.font);
            if (!run.blank) {
                std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white));
                if (!surface) {
                    fail(block, "Cannot draw the text \"" + run.utf8 + "\": " + TTF_GetError());
                    return block;
                }
                if (SDL_LockSurface(surface.get()) == 0) {
                    // Each run is lowered by the difference between the shared ascent and its own,
                    // which puts them on one baseline: with 20 shared and 15 of its own, it starts
                    // 5 pixels down.
                    addCoverage(*surface, x, top + fonts.ascent() - TTF_FontAscent(font), coverage, block.width,
                                block.height);
                    SDL_UnlockSurface(surface.get());
                }
            }
            // Blank runs are not drawn but still move x, which keeps the gaps between words.
            x += run.width;
        }
    }
    block.image = colourise(coverage, block.width, block.height, style.colour);
    return block;
}

}  // namespace quillo
