// Checks the localisation files: each language is a flat table of texts with exactly the keys
// of English, the same placeholders, written in its own script, in logical order, and free of
// control characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"
#include "platform/text/utf8.h"

namespace quillo::testing {
namespace {

// This list decides which languages are tested. Each code is also the stem of a file name ("FRE"
// reads FRE.json), the tail of a "language." key and a test name, so it must stay alphanumeric. A
// language added here also needs its content file, its name key in every file and an entry in
// scriptCases().
constexpr std::array<std::string_view, 9> kLanguages{"ENG", "ARA", "FRE", "RUS", "SPA",
                                                     "GER", "JAP", "KOR", "CHI"};
// Joined with a code it makes the key of a language's name, "language.FRE"; its length is also
// used to cut the code back out of such a key.
constexpr std::string_view kLanguageNamePrefix = "language.";

// One language file, or what is wrong with it.
struct TextTable {
    // Can be partly filled when `error` is set, since parsing stops at the first value that is not
    // a text; check `error` before using it.
    std::map<std::string, std::string> texts;
    std::string error;  // empty when the file is a sound table
};

// Checks run from the outside in: syntax, top level, repeated keys, then the type of each value.
// The first fault found is the one returned, and parse errors come back in `error` instead of
// being thrown.
TextTable parseTable(const std::string& source) {
    TextTable table;
    std::set<std::string> seen;
    std::vector<std::string> duplicates;
    // nlohmann keeps the last of two equal keys; a duplicate would silently drop a text.
    const Json::parser_callback_t noteKeys = [&](int depth, Json::parse_event_t event,
                                                 Json& parsed) {
        // Depth 1 means the keys of the root object, so equal keys inside nested objects are not
        // counted. insert() gives false for a key already seen: with "menu.play" twice, the first
        // goes into `seen` and the second into `duplicates`.
        if (event == Json::parse_event_t::key && depth == 1 && parsed.is_string() &&
            !seen.insert(parsed.get<std::string>()).second)
            duplicates.push_back(parsed.get<std::string>());
        // True keeps the parsed element; false would drop it from the result.
        return true;
    };
    Json root;
    try {
        // The parser also refuses strings that are not valid UTF-8, so the texts of a sound table
        // can be decoded without meeting broken bytes.
        root = Json::parse(source, noteKeys);
    } catch (const Json::exception& e) {
        table.error = std::string("not valid JSON: ") + e.what();
        return table;
    }
    if (!root.is_object()) {
        table.error = "the top level must be an object of key: text";
        return table;
    }
    // This has to come from the parser callback: by now `root` holds one value per key and shows
    // no trace of the other.
    if (!duplicates.empty()) {
        table.error = "key \"" + duplicates.front() + "\" appears more than once";
        return table;
    }
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string()) {
            table.error = "key \"" + key + "\" must map to a text, not " + value.type_name();
            return table;
        }
        table.texts.emplace(key, value.get<std::string>());
    }
    return table;
}

std::filesystem::path fileOf(std::string_view language) {
    return std::filesystem::path(QUILLO_SOURCE_CONTENT) / "i18n" /
           (std::string(language) + ".json");
}

// A file that cannot be opened is reported through `error` as well, so callers have a single thing
// to check. Binary mode hands the parser the bytes exactly as stored.
TextTable readTable(std::string_view language) {
    const auto file = fileOf(language);
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, "cannot open " + file.string()};
    std::ostringstream source;
    source << in.rdbuf();
    TextTable table = parseTable(source.str());
    if (!table.error.empty()) table.error = file.string() + ": " + table.error;
    return table;
}

// The placeholders of a text in order ("{count}" gives "count"); nullopt when a brace does not
// belong to a well-formed placeholder of lower-case letters and underscores.
std::optional<std::vector<std::string>> placeholdersOf(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The loop jumps past the closing brace of each good placeholder, so a '}' met here was
        // never opened.
        if (text[i] == '}') return std::nullopt;
        if (text[i] != '{') continue;
        const auto end = text.find('}', i + 1);
        // Refuses a brace that is never closed, and the empty "{}".
        if (end == std::string_view::npos || end == i + 1) return std::nullopt;
        const auto name = text.substr(i + 1, end - i - 1);
        // Also catches a nested brace: "{a{b}" yields the name "a{b", and '{' is not an allowed
        // character.
        if (!std::all_of(name.begin(), name.end(),
                         [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; }))
            return std::nullopt;
        names.emplace_back(name);
        // Continues after the closing brace. In "Page {page} of {pages}" the first '{' is at 5 and
        // its '}' at 10, so the name is the 4 characters from 6 and the scan goes on at 11.
        i = end;
    }
    // An empty list means a text without placeholders, which is not the same as nullopt.
    return names;
}

// "language.current" shares the prefix but names no single language, so its text is judged by the
// script of the file it stands in.
bool isLanguageName(const std::string& key) {
    return key.starts_with(kLanguageNamePrefix) && key != "language.current";
}

// C0 and C1 controls, and the invisible marks that would reorder or hide text in a label.
bool isControlOrBidiFormat(char32_t cp) {
    // Tab and newline fall under the first range, so a text must be a single line. The no-break
    // space U+00A0 lies just above the C1 range and stays allowed; French puts it before a colon.
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
           cp == 0xFEFF || cp == kReplacementChar;
}

// The cast makes the stream print a number, as char32_t has no usable stream output of its own.
// There is no padding: 0x200F gives "U+200F" and 9 gives "U+9".
std::string hex(char32_t cp) {
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << static_cast<unsigned>(cp);
    return out.str();
}

class I18nLanguage : public ::testing::TestWithParam<std::string_view> {
protected:
    // A fatal failure here keeps the test body from running, so the tests below can take both
    // tables as sound. For ENG the two tables are the same file.
    void SetUp() override {
        english_ = readTable("ENG");
        own_ = readTable(GetParam());
        ASSERT_EQ(english_.error, "");
        ASSERT_EQ(own_.error, "");
    }
    TextTable english_, own_;
};

TEST_P(I18nLanguage, IsATableOfTrimmedNonEmptyTexts) {
    // Comparing keys with English would not notice if all the files lost the same texts; this
    // floor does.
    EXPECT_GE(own_.texts.size(), 60u);
    for (const auto& [key, text] : own_.texts) {
        EXPECT_FALSE(text.empty()) << key;
        // front() and back() need at least one character.
        if (text.empty()) continue;
        EXPECT_NE(text.front(), ' ') << key;
        EXPECT_NE(text.back(), ' ') << key;
        // "menu.play" and "language.FRE" pass; "Menu.play", "menu." and "menu..play" do not. A
        // single word without a dot passes too.
        const bool dotted = !key.empty() && key.front() >= 'a' && key.front() <= 'z' &&
                            !key.ends_with('.') && key.find("..") == std::string::npos &&
                            key.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.") ==
                                std::string::npos;
        EXPECT_TRUE(dotted) << "key \"" << key << "\" is not a dotted key";
    }
}

TEST_P(I18nLanguage, HasExactlyTheKeysOfEnglish) {
    for (const auto& [key, text] : english_.texts)
        EXPECT_TRUE(own_.texts.contains(key)) << GetParam() << " lacks \"" << key << "\"";
    // The second direction finds keys that English has dropped or never had. Both loops use
    // EXPECT, so one run lists every difference.
    for (const auto& [key, text] : own_.texts)
        EXPECT_TRUE(english_.texts.contains(key))
            << GetParam() << " has \"" << key << "\", which English does not";
}

TEST_P(I18nLanguage, KeepsThePlaceholdersOfEnglish) {
    for (const auto& [key, text] : own_.texts) {
        const auto english = english_.texts.find(key);
        if (english == english_.texts.end()) continue;  // reported by the key test
        auto expected = placeholdersOf(english->second);
        auto actual = placeholdersOf(text);
        // Must be fatal, because both optionals are dereferenced below.
        ASSERT_TRUE(expected.has_value()) << "ENG \"" << key << "\" has a stray brace";
        ASSERT_TRUE(actual.has_value()) << GetParam() << " \"" << key << "\" has a stray brace";
        // Word order may move a placeholder; the set of them must stay.
        std::sort(expected->begin(), expected->end());
        // Sorted lists still count repeats: a placeholder used twice in English must appear twice
        // here.
        std::sort(actual->begin(), actual->end());
        EXPECT_EQ(*actual, *expected) << GetParam() << " \"" << key << "\": " << text;
    }
}

// Works on code points because single bytes would mislead: "É" is stored as C3 89, and 89 alone
// looks like a C1 control.
TEST_P(I18nLanguage, HasNoControlOrBidiFormatCharacters) {
    for (const auto& [key, text] : own_.texts)
        for (const char32_t cp : decodeUtf8(text))
            EXPECT_FALSE(isControlOrBidiFormat(cp)) << GetParam() << " \"" << key << "\" holds "
                                                    << hex(cp);
}

TEST_P(I18nLanguage, NamesEveryLanguageAsEnglishDoes) {
    for (const auto language : kLanguages) {
        const std::string key = std::string(kLanguageNamePrefix) + std::string(language);
        const auto english = english_.texts.find(key);
        const auto own = own_.texts.find(key);
        // The iterators are dereferenced below, so a missing key has to end the test here.
        ASSERT_NE(english, english_.texts.end()) << "ENG lacks \"" << key << "\"";
        ASSERT_NE(own, own_.texts.end()) << GetParam() << " lacks \"" << key << "\"";
        // Each language is offered under its own name, whatever the current language.
        EXPECT_EQ(own->second, english->second) << GetParam() << " \"" << key << "\"";
    }
}

// The code becomes the last part of the test's name, so a failure shows its language and one
// language can be run by filter.
INSTANTIATE_TEST_SUITE_P(Languages, I18nLanguage, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param); });

// Both ends belong to the range.
struct Range {
    char32_t first, last;
};

// Digits, spaces and ASCII punctuation lie outside, so a text made only of them does not count as
// Latin.
constexpr Range kLatin[] = {{U'A', U'Z'}, {U'a', U'z'}, {0x00C0, 0x024F}};
constexpr Range kCyrillic[] = {{0x0400, 0x04FF}};
constexpr Range kArabic[] = {{0x0600, 0x06FF}, {0x0750, 0x077F}};
// Shaped forms: stored Arabic must be in logical order, left to the shaper at run time.
constexpr Range kArabicPresentationForms[] = {{0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};
// Hiragana, then katakana.
constexpr Range kKana[] = {{0x3040, 0x309F}, {0x30A0, 0x30FF}};
constexpr Range kIdeographs[] = {{0x4E00, 0x9FFF}, {0x3400, 0x4DBF}};
// Whole syllables first, then the two blocks of single letters.
constexpr Range kHangul[] = {{0xAC00, 0xD7AF}, {0x1100, 0x11FF}, {0x3130, 0x318F}};
// Arabic writes ، ؛ ؟; Chinese and Japanese their full-width marks.
constexpr Range kArabicOnlyWestern[] = {{U'?', U'?'}, {U',', U','}, {U';', U';'}};
// Longer than the Arabic list because '!' and ':' have full-width forms here, while Arabic uses
// the Western ones.
constexpr Range kCjkOnlyWestern[] = {{U'?', U'?'}, {U'!', U'!'}, {U',', U','},
                                     {U';', U';'}, {U':', U':'}};

// The span only views its ranges, so these must outlive every copy of the Script; the constexpr
// arrays above do.
struct Script {
    std::string_view name;
    std::span<const Range> ranges;
};

constexpr Script kLatinScript{"Latin letters", kLatin};
constexpr Script kCyrillicScript{"Cyrillic", kCyrillic};
constexpr Script kArabicScript{"Arabic", kArabic};
constexpr Script kPresentationScript{"Arabic presentation forms", kArabicPresentationForms};
constexpr Script kKanaScript{"kana", kKana};
constexpr Script kIdeographScript{"CJK ideographs", kIdeographs};
constexpr Script kHangulScript{"Hangul", kHangul};
// Punctuation takes the same shape as a script, so noneOf can ban marks and letters alike.
constexpr Script kArabicWesternMarks{"Western ? , ;", kArabicOnlyWestern};
constexpr Script kCjkWesternMarks{"half-width ? ! , ; :", kCjkOnlyWestern};

struct ScriptCase {
    std::string_view language;
    std::vector<Script> anyOf;   // every text holds a character of at least one of these
    std::vector<Script> noneOf;  // and none of these
};

// No entry bans Latin letters for the other scripts, since placeholders such as {count} are made
// of them. The order within a list matters for messages: scriptFault names the first of anyOf when
// a text has none of them, and the first of noneOf that it finds.
const std::vector<ScriptCase>& scriptCases() {
    const std::vector<Script> notLatinLanguage{kCyrillicScript, kArabicScript,
                                               kPresentationScript, kKanaScript,
                                               kIdeographScript, kHangulScript};
    // Built once and kept, so references to its entries, such as those caseOf returns, stay valid.
    static const std::vector<ScriptCase> cases{
        {"ENG", {kLatinScript}, notLatinLanguage},
        {"FRE", {kLatinScript}, notLatinLanguage},
        {"SPA", {kLatinScript}, notLatinLanguage},
        {"GER", {kLatinScript}, notLatinLanguage},
        {"RUS", {kCyrillicScript},
         {kArabicScript, kPresentationScript, kKanaScript, kIdeographScript, kHangulScript}},
        {"ARA", {kArabicScript},
         {kPresentationScript, kArabicWesternMarks, kCyrillicScript, kKanaScript,
          kIdeographScript, kHangulScript}},
        {"JAP", {kKanaScript, kIdeographScript},
         {kHangulScript, kArabicScript, kCyrillicScript, kCjkWesternMarks}},
        {"KOR", {kHangulScript}, {kKanaScript, kIdeographScript, kArabicScript, kCyrillicScript}},
        {"CHI", {kIdeographScript},
         {kKanaScript, kHangulScript, kArabicScript, kCyrillicScript, kCjkWesternMarks}},
    };
    return cases;
}

// An empty text holds nothing, so scriptFault reports it as lacking its script.
bool holds(const std::u32string& text, const Script& script) {
    return std::any_of(text.begin(), text.end(), [&](char32_t cp) {
        return std::any_of(script.ranges.begin(), script.ranges.end(),
                           [&](const Range& r) { return cp >= r.first && cp <= r.last; });
    });
}

// What is wrong with `text` as a text of `language`; empty when nothing is.
std::string scriptFault(const ScriptCase& language, const std::string& text) {
    const auto codePoints = decodeUtf8(text);
    // One fitting character is enough here; foreign ones are left to noneOf. "Level 中" passes this
    // step as English and then fails with "holds CJK ideographs".
    const bool inScript = std::any_of(language.anyOf.begin(), language.anyOf.end(),
                                      [&](const Script& s) { return holds(codePoints, s); });
    // Pre-shaped Arabic alone ends here with "has no Arabic", as its forms lie outside the kArabic
    // ranges; the ban on presentation forms is what catches a text mixing both.
    if (!inScript) return "has no " + std::string(language.anyOf.front().name);
    for (const auto& script : language.noneOf)
        if (holds(codePoints, script)) return "holds " + std::string(script.name);
    return "";
}

// `language` must be one of the codes in scriptCases().
const ScriptCase& caseOf(std::string_view language) {
    const auto& cases = scriptCases();
    return *std::find_if(cases.begin(), cases.end(),
                         [&](const ScriptCase& c) { return c.language == language; });
}

TEST(I18nScript, EveryTextIsWrittenInItsLanguagesScript) {
    // Stops when a language was added to one list and not to the other.
    ASSERT_EQ(scriptCases().size(), kLanguages.size());
    for (const auto& language : scriptCases()) {
        const TextTable table = readTable(language.language);
        ASSERT_EQ(table.error, "");
        for (const auto& [key, text] : table.texts) {
            // A language's own name is written in that language in every file.
            const auto& expected =
                isLanguageName(key) ? caseOf(key.substr(kLanguageNamePrefix.size())) : language;
            // In RUS.json the key "language.KOR" is cut after its 9-character prefix to "KOR" and
            // its text must be Hangul, while every other kind of key there must be Cyrillic.
            const auto fault = scriptFault(expected, text);
            EXPECT_EQ(fault, "") << language.language << " \"" << key << "\": " << text;
        }
    }
}

// Runs the checker on made-up texts, so that a rule grown too loose or too strict shows even while
// the real files pass.
TEST(I18nScript, CatchesTextsInTheWrongForm) {
    struct Case {
        std::string_view language;
        std::string text;
        bool sound;
    };
    const Case cases[] = {
        {"ARA", "الإعدادات", true},
        {"ARA", "Settings", false},                         // left untranslated
        {"ARA", "\uFEB3\uFEE0\uFEB4\uFEE0\uFE94", false},   // pre-shaped presentation forms
        {"ARA", "هل تريد الخروج?", false},                  // Western question mark
        {"CHI", "设置", true},
        {"CHI", "設定を変更しますか", false},               // Japanese kana
        {"CHI", "要退出游戏吗?", false},                    // half-width question mark
        {"JAP", "ステージ", true},
        {"KOR", "설정", true},
        {"KOR", "設定", false},
        {"RUS", "Настройки", true},
        {"RUS", "Settings", false},
        {"ENG", "Level 中", false},
    };
    // Only whether a fault is found is compared, not its wording.
    for (const auto& c : cases)
        EXPECT_EQ(scriptFault(caseOf(c.language), c.text).empty(), c.sound)
            << c.language << ": " << c.text;
}

TEST(I18nReader, ReportsBrokenTables) {
    struct Case {
        std::string source;
        // Just a piece of the message, so the parser's own details after "not valid JSON" may
        // vary.
        std::string errorPart;  // empty: the table is sound
    };
    const Case cases[] = {
        {R"({"menu.play": "Play", "menu.quit": "Quit"})", ""},
        {R"({"menu.play": "Play", "menu.play": "Go"})", "appears more than once"},
        {R"({"menu": {"play": "Play"}})", "must map to a text"},
        {R"({"levels.count": 3})", "must map to a text"},
        {R"(["Play"])", "top level"},
        {R"({"menu.play": "Play",})", "not valid JSON"},
        {"{\"menu.play\": \"Pl\xC3\"}", "not valid JSON"},  // broken UTF-8
    };
    for (const auto& c : cases) {
        const auto table = parseTable(c.source);
        // Sound tables need their own branch: searching for an empty string succeeds in any
        // message, so the check below would pass whatever the error.
        if (c.errorPart.empty())
            EXPECT_EQ(table.error, "") << c.source;
        else
            EXPECT_NE(table.error.find(c.errorPart), std::string::npos)
                << c.source << " gave: " << table.error;
    }
}

TEST(I18nReader, ReadsPlaceholders) {
    struct Case {
        std::string_view text;
        std::optional<std::vector<std::string>> names;
    };
    const Case cases[] = {
        {"Hints left: {count}", std::vector<std::string>{"count"}},
        {"Page {page} of {pages}", std::vector<std::string>{"page", "pages"}},
        {"No placeholder", std::vector<std::string>{}},
        {"Hints left: {count", std::nullopt},
        {"Hints left: count}", std::nullopt},
        {"Hints left: {}", std::nullopt},
        {"Hints left: {Count}", std::nullopt},
    };
    // Comparing the optionals whole keeps "no placeholders" (an empty list) apart from "malformed"
    // (nullopt), and checks the order of the names.
    for (const auto& c : cases) EXPECT_EQ(placeholdersOf(c.text), c.names) << c.text;
}

}  // namespace
}  // namespace quillo::testing
