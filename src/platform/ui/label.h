// A line (or block) of text inside the widget's box, aligned left, centre or right. With a
// localisation key the text follows the current language; code may still set the text.
// Text wider or taller than the box first shrinks its font (down to a floor share of
// `fontSize`), and only then wraps at `maxWidth`, so a long translation still fits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/label_renderer.h"
#include "platform/ui/widget.h"

namespace quillo {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class UiLabel : public UiWidget {
public:
    std::string text;                                 // shown as written when `key` is empty; else the keyed text
    int fontSize = 32;                                // virtual pixels
    TextAlignment alignment = TextAlignment::Center;  // horizontal place in the box
    std::string key;                                  // localisation key; empty keeps `text` as written
    int maxWidth = 0;                                 // virtual pixels at which the text wraps; 0 for none

    // The smallest font a long text may shrink to, as a share of `fontSize`.
    static constexpr float kSmallestFontShare = 0.6f;

    void setText(std::string t) { text = std::move(t); }
    // Text filled in from a localised sentence by code (a placeholder's value): shaped for
    // right-to-left display like keyed text.
    void setLocalisedText(std::string t) { text = std::move(t); localisedByCode_ = true; }
    // The label shows text from the localisation (a key, or a filled-in sentence).
    bool showsLocalisedText() const { return !key.empty() || localisedByCode_; }
    // Re-reads the keyed text when the language changed since the last reading.
    void refreshLocalisation();

    void onAttached() override { refreshLocalisation(); }
    void onEnable() override { refreshLocalisation(); }
    void onFrame() override { refreshLocalisation(); }
    void appendDrawItems(DrawList& list, const UiDrawContext& ctx) override;

    // What the last draw used: the fitted style and the rasterised text (null before).
    const LabelStyle& drawnStyle() const { return fittedStyle_; }
    const Image* drawnImage() const { return cachedImage_.get(); }

    // The largest style not above `base` whose text fits a box of `boxWidth` x `boxHeight`
    // screen pixels: one line shrunk down to `floorPixels`, then wrapped at `wrapPixels`.
    static LabelStyle fit(LabelRenderer& renderer, const std::string& text, LabelStyle base, float boxWidth,
                          float boxHeight, int floorPixels, int wrapPixels);

private:
    bool localisedByCode_ = false;
    uint64_t readRevision_ = 0;
    Vec2 cachedBox_;
    Vec2 cachedScale_;  // screen pixels per local unit the cached text was drawn at
    Vec2 lastScale_;    // the same on the frame before, to tell a scale on the move
    LocalBox cachedLocalBox_;
    int cachedFontSize_ = 0, cachedMaxWidth_ = 0;
    LabelStyle fittedStyle_;
    std::string cachedText_;
    LabelStyle cachedStyle_;
    std::shared_ptr<const Image> cachedImage_;  // null also when the text cannot be drawn
    bool rendered_ = false;  // a failed text is not tried again (and logged again) each frame
};

}  // namespace quillo
