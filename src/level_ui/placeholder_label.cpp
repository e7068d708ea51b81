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
    uint64_t language = loc ? loc->revision() : 0;
    // The sentence is built again only when the value, the language or the key moved, so a
    // still frame builds no strings.
    bool sameWords = filled_ && language == language_ && key == key_ && placeholder == placeholder_;
    if (sameWords && !target->text.empty() && value.reads(world().registry(), value_)) return;
    Json current = value.read(world().registry());
    if (sameWords && !target->text.empty() && current == value_) return;
    const std::string sentence = loc ? loc->text(key) : key;
    std::string shown = fill(sentence, placeholder, current.is_null() ? std::string() : UiPropertyBinding::textOf(current));
    filled_ = true;
    language_ = language;
    key_ = key;
    placeholder_ = placeholder;
    value_ = std::move(current);
    // Compared with what was last written, not with the label: a label that is kept shaped
    // for right-to-left display holds another form of the same sentence.
    if (shown == written_ && !target->text.empty()) return;
    written_ = shown;
    target->setLocalisedText(std::move(shown));
}

}  // namespace quillo
