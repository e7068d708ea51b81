// Connects the UI to the text layer: labels and overlay texts are drawn with the game's
// fonts (chosen per language, with fallback per character) through SDL_ttf, and the UI's
// items join the renderer's frame after the world's sprites.
#pragma once

#include "platform/render/draw_source.h"
#include "platform/text/font_cache.h"
#include "platform/text/font_resolver.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/label_renderer.h"

namespace quillo {

class Log;

class LabelTextRenderer final : public LabelRenderer {
public:
    explicit LabelTextRenderer(Log& log);
    std::shared_ptr<const Image> render(const std::string& utf8, const LabelStyle& style) override;
    Vec2 measure(const std::string& utf8, const LabelStyle& style) override;

private:
    TextStyle textStyle(const std::string& utf8, const LabelStyle& style) const;

    FontResolver fonts_;
    FontCache cache_;
    TextRenderer text_;
    uint64_t revision_ = 0;
};

// The UI's widgets and overlay as a source of the renderer's frame.
class UiDrawSource final : public DrawSource {
public:
    void appendDraws(World& world, const Screen& screen, DrawList& list) override;
};

}  // namespace quillo
