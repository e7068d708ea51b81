/*
 * Writes a level's progress as one line of ten fields separated by semicolons, and reads such a
 * line back. Reading goes by position, so the order in SerializeData, the indexes in
 * DeserializeData and kStoredFieldCount must change together. Lists are separated by commas inside
 * their field. The whole shape is checked before a value is taken, so a malformed line never fills
 * a record halfway.
 */
#include "progress/level.h"

#include <optional>
#include <string_view>

#include "core/log.h"
#include "progress/stored_number.h"

namespace quillo {

namespace {

constexpr size_t kStoredFieldCount = 10;

// "a;;b" gives "a", "" and "b", and empty text gives one empty piece. The pieces are views into
// `text`, which must outlive them.
std::vector<std::string_view> splitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(from));
            return pieces;
        }
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

// The value of "key:value": the text between the first ":" and the next one (or the end).
std::optional<std::string_view> valueOf(std::string_view piece) {
    size_t colon = piece.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view rest = piece.substr(colon + 1);
    // When there is no second colon, find returns npos and substr keeps the whole rest; "P5:3:9"
    // gives "3".
    return rest.substr(0, rest.find(':'));
}

template <class T, class Write>
std::string joined(const std::vector<T>& items, Write write) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        out += write(items[i]);
    }
    return out;
}

template <class T>
void appendNumbers(std::string_view value, std::vector<T>& out) {
    // An empty list is stored as a bare "P2:". Splitting that would yield one empty piece and add
    // an entry for a finish that never happened.
    if (value.empty()) return;
    for (std::string_view piece : splitKeepingEmpty(value, ','))
        out.push_back(static_cast<T>(readStoredIntOr0(piece)));
}

}  // namespace

std::string Level::SerializeData() const {
    auto number = [](std::int32_t n) { return std::to_string(n); };
    std::string out;
    // The stored flag means locked, the reverse of the member: an unlocked level writes 0, and
    // reading compares with 0.
    out += "P1:" + std::string(UnLocked ? "0" : "1");
    out += ";P2:" + joined(scores, number);
    out += ";P3:" + joined(times, writeStoredTime);
    out += ";P4:" + joined(Powers, number);
    out += ";P5:" + number(bestTime);
    out += ";P6:" + number(bestScore);
    out += ";P7:" + number(bestPower);
    out += ";P8:" + number(NumberOfFinishedPlays);
    out += ";P9:" + number(NumberOfStartedPlays);
    out += ";P10:" + number(HintUsed);
    return out;
}

void Level::resetProgress() {
    scores.clear();
    times.clear();
    Powers.clear();
    bestPower = 0;
    NumberOfFinishedPlays = 0;
    bestTime = 0;
    bestScore = 0;
    NumberOfStartedPlays = 0;
    HintUsed = 0;
}

void Level::DeserializeData(const std::string& data) {
    resetProgress();
    std::vector<std::string_view> pieces = splitKeepingEmpty(data, ';');
    // Empty data splits into one piece, so it ends here too.
    if (pieces.size() != kStoredFieldCount) {
        log().error("Data Error");
        return;
    }
    // Fields go by position; the keys before ":" are not looked at. A piece without any ":"
    // has no value: the text is treated like one of the wrong shape, before anything is taken.
    std::vector<std::string_view> values;
    for (std::string_view piece : pieces) {
        std::optional<std::string_view> value = valueOf(piece);
        if (!value) {
            log().error("Data Error");
            return;
        }
        values.push_back(*value);
    }
    UnLocked = readStoredIntOr0(values[0]) == 0;
    appendNumbers(values[1], scores);
    appendNumbers(values[2], times);
    appendNumbers(values[3], Powers);
    bestTime = readStoredIntOr0(values[4]);
    bestScore = readStoredIntOr0(values[5]);
    bestPower = readStoredIntOr0(values[6]);
    NumberOfFinishedPlays = readStoredIntOr0(values[7]);
    NumberOfStartedPlays = readStoredIntOr0(values[8]);
    HintUsed = readStoredIntOr0(values[9]);
}

}  // namespace quillo
