/*
 * Runs one settings action from the command line and returns an exit code. The words are parsed
 * and checked in full before the store is opened, so a mistyped command touches no file. After
 * that the action runs, results go to `out`, and messages, including the store's log, go to `err`.
 * The shorter overloads fill in the process environment and default store options.
 */
#include "platform/store/settings_command.h"

#include "core/log.h"
#include "core/utf8.h"
#include "platform/store/settings_store.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace quillo {

namespace {

// Exit codes: kNotDone also covers a `get` of an absent key, while kBadArguments means the store
// was never opened.
constexpr int kDone = 0;
constexpr int kNotDone = 1;
constexpr int kBadArguments = 2;

constexpr const char* kUsage =
    "usage: quillo settings list | get KEY | set-int KEY N | set-string KEY TEXT | erase [--data-dir DIR]\n"
    "  N is a whole number from -2147483648 to 2147483647; words after -- are taken as they stand\n";

// `operands` counts the words after the action name.
struct Action {
    const char* name;
    std::size_t operands;
};

// A new entry also needs its own branch in runSettingsCommand: the last `else` there is taken to
// be "erase" and deletes everything.
constexpr Action kActions[] = {{"list", 0}, {"get", 1}, {"set-int", 2}, {"set-string", 2}, {"erase", 0}};

// words[0] is the action and its operands follow; `dataDir` stays empty when the option is not
// given.
struct ParsedArgs {
    std::optional<std::string> dataDir;
    std::vector<std::string> words;
};

int badArguments(std::ostream& err, const std::string& problem) {
    err << "quillo settings: " << problem << "\n" << kUsage;
    return kBadArguments;
}

// Separates --data-dir from the other words. Returns the problem, or nothing.
std::optional<std::string> parseArgs(const std::vector<std::string>& args, ParsedArgs& parsed) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Only two dashes make an option, so "-5" is an ordinary word and `set-int KEY -5` works
        // without "--".
        if (optionsEnded || word.size() < 2 || word.compare(0, 2, "--") != 0) {
            parsed.words.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--data-dir") {
            // The next word is taken as the folder whatever it looks like, even if it begins with
            // dashes.
            if (i + 1 >= args.size() || args[i + 1].empty()) return "--data-dir needs a folder";
            if (parsed.dataDir) return "--data-dir given twice";
            // The increment skips the folder, which would otherwise be read again as a word.
            parsed.dataDir = args[++i];
        } else {
            return "unknown option " + word;
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12x" stops at the x and is refused, as are "+5", " 5" and
    // 2147483648, which is out of range.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

const Action* findAction(const std::string& name) {
    for (const Action& action : kActions) {
        if (name == action.name) return &action;
    }
    return nullptr;
}

// Starts at index `from`, so that a second call can print only what was added since the first.
void passOnLog(const Log& log, std::size_t from, std::ostream& err) {
    const auto& entries = log.entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        err << "quillo settings: " << toString(entries[i].level) << ": " << entries[i].text << "\n";
    }
}

// A change that only reached memory is lost when the command ends: say so, do not claim success.
int changeResult(const SettingsStore& store, std::ostream& err) {
    if (store.isSaved()) return kDone;
    err << "quillo settings: the change was not saved\n";
    return kNotDone;
}

// A store that could not be read is never shown as an empty one.
int unreadable(std::ostream& err) {
    err << "quillo settings: error: the settings could not be read (see above); nothing is shown\n";
    return kNotDone;
}

}  // namespace

int runSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return runSettingsCommand(args, out, err, processEnvironment);
}

int runSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const EnvironmentLookup& environment) {
    return runSettingsCommand(args, out, err, environment, {});
}

int runSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const EnvironmentLookup& environment, const SettingsStore::Options& options) {
    ParsedArgs parsed;
    if (auto problem = parseArgs(args, parsed)) return badArguments(err, *problem);
    if (parsed.words.empty()) return badArguments(err, "what should it do?");

    const std::string& name = parsed.words.front();
    const Action* action = findAction(name);
    if (!action) return badArguments(err, "unknown action " + name);
    // The subtraction cannot wrap around, because an empty list was turned away above.
    if (parsed.words.size() - 1 != action->operands) {
        return badArguments(err, name + " takes " + std::to_string(action->operands) + " argument(s)");
    }
    std::optional<std::int32_t> number;
    if (name == "set-int") {
        // Parsed before the store is opened, so a bad number leaves the data folder untouched.
        number = parseInt32(parsed.words[2]);
        if (!number) return badArguments(err, "not a 32-bit whole number: " + parsed.words[2]);
    }

    const std::optional<std::filesystem::path> folder = resolveDataFolder(parsed.dataDir, environment);
    if (!folder) {
        err << "quillo settings: no data folder: give --data-dir, or set QUILLO_DATA_DIR, XDG_DATA_HOME or HOME\n";
        return kNotDone;
    }

    Log log;
    log.setEcho(false);
    // Held in an optional so that the store can be destroyed by hand before the log is printed for
    // the last time. It is declared after `log`, so on an early exit too it is destroyed first.
    std::optional<SettingsStore> opened(SettingsStore::open(*folder, log, options));
    SettingsStore& store = *opened;
    passOnLog(log, 0, err);
    // Marks how much of the log has been printed already.
    const std::size_t reported = log.entries().size();

    int result = kDone;
    if (name == "list") {
        const std::optional<std::vector<SettingEntry>> all = store.readAll();
        // Escaped, so that a tab, a newline or broken UTF-8 in a value cannot break the lines.
        for (const SettingEntry& entry : all ? *all : std::vector<SettingEntry>()) {
            out << escapeForOneLine(entry.key) << '\t' << escapeForOneLine(settingText(entry.value)) << '\n';
        }
        if (!all) result = unreadable(err);
    } else if (name == "get") {
        const SettingRead read = store.read(parsed.words[1]);
        // Printed as it is, without the escaping that `list` uses, so a script receives the exact
        // text plus one newline.
        if (read.found()) out << settingText(*read.value) << '\n';
        // An absent key gives kNotDone without a message; an unreadable store gives the same code
        // and an explanation.
        result = read.found() ? kDone : kNotDone;
        if (read.unreadable()) unreadable(err);
    } else if (name == "set-int") {
        // `number` is certain to hold a value here, since the same action name was checked above.
        store.setInt(parsed.words[1], *number);
        result = changeResult(store, err);
    } else if (name == "set-string") {
        store.setString(parsed.words[1], parsed.words[2]);
        result = changeResult(store, err);
    } else {
        store.deleteAll();
        result = changeResult(store, err);
    }
    // Destroying the store must come before the last passOnLog, or messages from that moment would
    // never be shown.
    opened.reset();  // its last try to save may have something to say
    passOnLog(log, reported, err);
    return result;
}

}  // namespace quillo
