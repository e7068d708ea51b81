/*
 * Draws and measures UI labels by turning a LabelStyle into the text layer's TextStyle and handing
 * both to one shared TextRenderer. Drawing and measuring go through the same conversion, so a
 * measured size follows the same language, size and wrapping as the image. UiDrawSource stands
 * apart from this and passes the UI's draw items on to the frame's list.
 */
#include "app/label_text.h"

#include <algorithm>
#include <cmath>

#include "platform/text/utf8.h"
#include "platform/ui/ui_system.h"

namespace quillo {

namespace {
// Labels reach us already shaped (Arabic presentation forms, visual order); wrapping such
// text must fill lines from its right end so the sentence still reads top to bottom.
bool isShapedArabic(const std::string& utf8) {
    for (char32_t c : decodeUtf8(utf8))
        if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
    return false;
}

// Clamping comes before the scaling, so 1.2 gives 255 instead of wrapping round in the narrow
// cast; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

LabelTextRenderer::LabelTextRenderer(Log& log) : fonts_(log), cache_(log), text_(fonts_, cache_, log) {}

TextStyle LabelTextRenderer::textStyle(const std::string& utf8, const LabelStyle& style) const {
    TextStyle t;
    t.language = style.language.empty() ? "ENG" : style.language;
    t.pixelSize = std::max(1, style.pixelSize);
    t.colour = {byte(style.color.r), byte(style.color.g), byte(style.color.b), byte(style.color.a)};
    t.wrapWidth = std::max(0, style.wrapWidth);
    t.align = TextAlign::Centre;
    // The right-end filling matters just where lines are broken, so unwrapped text skips the scan.
    t.shapedRightToLeft = t.wrapWidth > 0 && isShapedArabic(utf8);
    return t;
}

std::shared_ptr<const Image> LabelTextRenderer::render(const std::string& utf8, const LabelStyle& style) {
    if (utf8.empty()) return nullptr;
    TextBlock block = text_.render(utf8, textStyle(utf8, style));
    if (!block.ok() || block.image.empty()) return nullptr;
    auto image = std::make_shared<Image>();
    image->width = block.image.width;
    image->height = block.image.height;
    image->rgba = std::move(block.image.pixels);
    // Raised before use, so the first image carries 1 and no two images of this renderer share a
    // number; empty or failed renders use none up.
    image->revision = ++revision_;
    return image;
}

Vec2 LabelTextRenderer::measure(const std::string& utf8, const LabelStyle& style) {
    TextBlock block = text_.measure(utf8, textStyle(utf8, style));
    return {static_cast<float>(block.width), static_cast<float>(block.height)};
}

void UiDrawSource::appendDraws(World& world, const Screen&, DrawList& list) { appendUiDrawItems(world, list); }

}  // namespace quillo
