#include "platform/ui/overlay.h"

#include <algorithm>

#include "platform/ui/label_renderer.h"
#include "platform/ui/ui_space.h"

namespace quillo {

void Overlay::beginFrame(LabelRenderer* text, const std::string& language) {
    text_ = text;
    language_ = language;
    items_.clear();
    buttonsNow_.clear();
}

void Overlay::endFrame() {
    buttonsShown_ = buttonsNow_;
    clicks_.clear();  // a click on a button no longer drawn goes nowhere
}

void Overlay::drawText(PixelRect rect, const std::string& text, bool centred) {
    if (!text_ || text.empty()) return;
    LabelStyle style;
    style.pixelSize = fontSize;
    style.color = textColor;
    style.language = language_;
    style.wrapWidth = static_cast<int>(rect.w);
    auto image = text_->render(text, style);
    if (!image) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    item.image = image;
    float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
    item.dest = centred ? PixelRect{rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h}
                        : PixelRect{rect.x, rect.y, w, h};
    item.clip = true;
    item.clipRect = rect;
    items_.push_back(std::move(item));
}

void Overlay::label(PixelRect rect, const std::string& text) { drawText(rect, text, false); }

bool Overlay::button(PixelRect rect, const std::string& text) {
    Control c{rect, text};
    buttonsNow_.push_back(c);
    DrawItem bg;
    bg.kind = DrawItem::Kind::Rect;
    bg.dest = rect;
    bg.color = pressed_ && *pressed_ == c ? buttonPressedColor : buttonColor;
    items_.push_back(bg);
    drawText(rect, text, true);
    auto it = std::find(clicks_.begin(), clicks_.end(), c);
    if (it == clicks_.end()) return false;
    clicks_.erase(it);
    return true;
}

bool Overlay::handlePointer(const PointerEvent& e) {
    if (pressed_ && e.pointerId == pressedPointer_) {
        if (e.phase == PointerEvent::Phase::Up && pixelRectContains(pressed_->rect, e.screen)) clicks_.push_back(*pressed_);
        if (e.phase == PointerEvent::Phase::Up || e.phase == PointerEvent::Phase::Cancel) {
            pressed_.reset();
            pressedPointer_ = -1;
        }
        return true;
    }
    if (e.phase != PointerEvent::Phase::Down || pressed_) return false;
    // The last drawn is on top.
    for (auto it = buttonsShown_.rbegin(); it != buttonsShown_.rend(); ++it)
        if (pixelRectContains(it->rect, e.screen)) {
            pressed_ = *it;
            pressedPointer_ = e.pointerId;
            return true;
        }
    return false;
}

}  // namespace quillo
