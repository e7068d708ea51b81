// A line (or block) of text inside the widget's box, aligned left, centre or right. With a
// localisation key the text follows the current language; code may still set the text.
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
    std::string text;
    int fontSize = 32;      // virtual pixels
    TextAlignment alignment = TextAlignment::Center;
    std::string key;        // localisation key; empty keeps `text` as written
    int maxWidth = 0;       // virtual pixels at which the text wraps; 0 for none

    void setText(std::string t) { text = std::move(t); }
    // Re-reads the keyed text when the language changed since the last reading.
    void refreshLocalisation();

    void onAttached() override { refreshLocalisation(); }
    void onEnable() override { refreshLocalisation(); }
    void onFrame() override { refreshLocalisation(); }
    void appendDrawItems(DrawList& list, const UiDrawContext& ctx) override;

private:
    uint64_t readRevision_ = 0;
    std::string cachedText_;
    LabelStyle cachedStyle_;
    std::shared_ptr<const Image> cachedImage_;  // null also when the text cannot be drawn
    bool rendered_ = false;  // a failed text is not tried again (and logged again) each frame
};

}  // namespace quillo
