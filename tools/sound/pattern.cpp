/*
 * Turns the text of a pattern into a list of steps. The text is cut at whitespace; bar lines are
 * dropped, rests and holds are recognised on the spot, and other tokens go to the reader for the
 * part's mode. A reader returns nothing unless it can use up the whole token. The first token
 * refused clears the steps gathered so far and ends the parse with a message.
 */
#include "sound/pattern.h"

#include <cctype>
#include <optional>

namespace quillo::sound {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Reads octave marks and a closing accent; false if anything else is left.
bool readTail(std::string_view rest, Step& step) {
    // Marks add up in any mix, so two ' give +2 and ' followed by , gives 0. The accent is looked
    // for afterwards, so it must come last: "5'!" is read, "5!'" is refused.
    while (!rest.empty() && (rest.front() == '\'' || rest.front() == ',')) {
        step.octave += rest.front() == '\'' ? 1 : -1;
        rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.front() == '!') {
        step.accent = true;
        rest.remove_prefix(1);
    }
    return rest.empty();
}

std::optional<Step> melodyToken(std::string_view token) {
    Step step;
    step.kind = Step::Kind::Degree;
    if (token.front() == '#' || token.front() == 'b') {
        step.accidental = token.front() == '#' ? 1 : -1;
        token.remove_prefix(1);
    }
    // Taking at most two digits keeps stoi far from overflow. A longer number is refused by its
    // leftover: "100" reads as 10, then readTail stops at the final "0".
    std::size_t digits = 0;
    while (digits < token.size() && digits < 2 && isDigit(token[digits])) ++digits;
    if (digits == 0) return std::nullopt;
    step.value = std::stoi(std::string(token.substr(0, digits)));
    if (step.value < 1 || step.value > 21) return std::nullopt;
    if (!readTail(token.substr(digits), step)) return std::nullopt;
    return step;
}

// One character names the tone, so "12" is refused: the "2" left over is no octave mark or accent.
std::optional<Step> chordToken(std::string_view token) {
    Step step;
    if (token.front() == 'x') {
        step.kind = Step::Kind::WholeChord;
    } else if (isDigit(token.front())) {
        step.kind = Step::Kind::ChordTone;
        step.value = token.front() - '0';
    } else {
        return std::nullopt;
    }
    if (!readTail(token.substr(1), step)) return std::nullopt;
    return step;
}

std::optional<Step> drumToken(std::string_view token) {
    Step step;
    step.kind = Step::Kind::Hits;
    // Letters and '+' must alternate, starting and ending on a letter: "kh" fails at 'h', and "k+"
    // fails because a letter is still expected.
    bool expectLetter = true;
    for (char c : token) {
        if (expectLetter) {
            if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            (lower == c ? step.hits : step.accentedHits).push_back(lower);
            expectLetter = false;
        } else {
            if (c != '+') return std::nullopt;
            expectLetter = true;
        }
    }
    if (expectLetter) return std::nullopt;
    return step;
}

const char* expectation(PartMode mode) {
    switch (mode) {
        case PartMode::Chord: return "expected a chord-tone index 0-9 or x, '.', '-' or '|'";
        case PartMode::Drums: return "expected kit letters joined by '+', '.', '-' or '|'";
        case PartMode::Melody: break;
    }
    return "expected a scale degree 1-21, '.', '-' or '|'";
}

}  // namespace

PatternParse parsePattern(std::string_view text, PartMode mode) {
    PatternParse result;
    std::size_t index = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos >= text.size()) break;
        std::size_t end = pos;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;
        if (token == "|") continue;
        // Counted after bar lines are skipped, so the number in a message is the step's place in
        // the result: in "1 | 99" the bad token is step 2.
        ++index;
        if (token == ".") {
            result.steps.push_back({});
            continue;
        }
        if (token == "-") {
            Step hold;
            hold.kind = Step::Kind::Hold;
            result.steps.push_back(hold);
            continue;
        }
        std::optional<Step> step;
        switch (mode) {
            case PartMode::Melody: step = melodyToken(token); break;
            case PartMode::Chord: step = chordToken(token); break;
            case PartMode::Drums: step = drumToken(token); break;
        }
        if (!step) {
            result.error = "step " + std::to_string(index) + " \"" + std::string(token) + "\": " +
                           expectation(mode);
            result.steps.clear();
            return result;
        }
        result.steps.push_back(*step);
    }
    if (result.steps.empty()) result.error = "pattern has no steps";
    return result;
}

}  // namespace quillo::sound
