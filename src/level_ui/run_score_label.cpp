/*
 * Shows the newest score, or 0 for an empty list, and writes the label only when its text differs.
 */
#include "level_ui/run_score_label.h"

#include <string>

#include "platform/ui/label.h"
#include "progress/level.h"

namespace quillo {

void RunScoreLabel::refresh() {
    if (!record || !target) return;
    std::string shown = record->scores.empty() ? std::string("0") : std::to_string(record->scores.back());
    if (target->text != shown) target->setText(std::move(shown));
}

}  // namespace quillo
