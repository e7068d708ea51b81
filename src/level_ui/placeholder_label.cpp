#include "level_ui/placeholder_label.h"

#include "core/world.h"
#include "platform/ui/label.h"
#include "platform/ui/localization.h"
#include "platform/ui/property_binding.h"

namespace quillo {

std::string PlaceholderLabel::fill(const std::string& sentence, const std::string& placeholder,
                                   const std::string& valueText) {
    if (placeholder.empty()) return sentence;
    const std::string token = "{" + placeholder + "}";
    std::string out;
    size_t from = 0;
    for (size_t at = sentence.find(token); at != std::string::npos; at = sentence.find(token, from)) {
        out.append(sentence, from, at - from);
        out += valueText;
        from = at + token.size();
    }
    out.append(sentence, from, std::string::npos);
    return out;
}

void PlaceholderLabel::refresh() {
    if (!target) return;
    auto* loc = world().services().find<Localization>();
    const std::string sentence = loc ? loc->text(key) : key;
    const Json current = value.read(world().registry());
    std::string shown = fill(sentence, placeholder, current.is_null() ? std::string() : UiPropertyBinding::textOf(current));
    // Compared with what was last written, not with the label: a label that is kept shaped
    // for right-to-left display holds another form of the same sentence.
    if (shown == written_ && !target->text.empty()) return;
    written_ = shown;
    target->setLocalisedText(std::move(shown));
}

}  // namespace quillo
