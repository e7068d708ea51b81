#include "display/fix_label_text.h"

#include "core/scene_object.h"
#include "platform/text/arabic_shaper.h"
#include "platform/ui/label.h"

namespace quillo {

void FixLabelText::shape(UiLabel& label) {
    label.setText(shapeRightToLeft(label.text, ShapeOptions{tashkeel, hinduNumbers}));
    shown_ = label.text;
}

void FixLabelText::onStart() {
    if (UiLabel* label = sceneObject().getComponent<UiLabel>()) {
        label->refreshLocalisation();  // shape the current language's text, not a stale one
        shape(*label);
    }
}

void FixLabelText::onFrame() {
    UiLabel* label = sceneObject().getComponent<UiLabel>();
    if (!label || !label->showsLocalisedText()) return;
    // Read a changed language first, so the label never draws the unshaped text.
    label->refreshLocalisation();
    // Shaped text is in visual order and shaping it again would reverse it, so only text
    // that this behaviour did not write is shaped.
    if (label->text != shown_) shape(*label);
}

}  // namespace quillo
