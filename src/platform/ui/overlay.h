// The immediate-mode overlay: behaviours draw text labels and labelled buttons in screen
// pixel rectangles from their onOverlay hook, every frame, on top of everything else.
// `button` returns true in the frame in which a press that began on it was released on it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/pointer.h"
#include "platform/render/draw_list.h"

namespace quillo {

class LabelRenderer;

class Overlay {
public:
    int fontSize = 18;  // screen pixels
    Color textColor{1, 1, 1, 1};
    Color buttonColor{0.25f, 0.25f, 0.3f, 0.85f};
    Color buttonPressedColor{0.45f, 0.45f, 0.55f, 0.95f};

    void label(PixelRect rect, const std::string& text);
    bool button(PixelRect rect, const std::string& text);

    // --- driving, by the UI system --------------------------------------------------------
    void beginFrame(LabelRenderer* text, const std::string& language);
    void endFrame();
    // Takes pointer events that start on a button drawn last frame, and that pointer's
    // later events; false for everything else.
    bool handlePointer(const PointerEvent& e);
    const std::vector<DrawItem>& items() const { return items_; }

private:
    struct Control {
        PixelRect rect;
        std::string text;
        bool operator==(const Control&) const = default;
    };
    void drawText(PixelRect rect, const std::string& text, bool centred);

    LabelRenderer* text_ = nullptr;
    std::string language_;
    std::vector<DrawItem> items_;
    std::vector<Control> buttonsShown_, buttonsNow_;
    std::vector<Control> clicks_;
    std::optional<Control> pressed_;
    int pressedPointer_ = -1;
};

}  // namespace quillo
