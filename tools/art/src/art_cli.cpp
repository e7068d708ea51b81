/*
 * Turns the argument list into one of two jobs, writing a single icon at several sizes or building
 * the sheets of a whole source folder, and turns the outcome into an exit code. Arguments are
 * first gathered into a map of options, and a non-empty --icon picks the icon job. Both jobs run
 * inside the same wrapper, which maps content and filesystem errors to code 3, while argument
 * mistakes return 2 before any file is read or written.
 */
#include "art_cli.h"

#include "art_error.h"
#include "atlas_build.h"
#include "icon_build.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

namespace quillo::art {

namespace {

constexpr const char* kUsage =
    "usage: quillo-art --source ART_DIR --out ATLAS_DIR\n"
    "       quillo-art --icon SVG --palette PALETTE --sizes S,S,... --out THEME_DIR\n"
    "Renders every ART_DIR/<atlas>/*.svg into ATLAS_DIR/<atlas>.png|json (scale 1)\n"
    "and ATLAS_DIR/HD/<atlas>_HD.png|json (scale 2); or one icon into THEME_DIR/scalable/apps\n"
    "and THEME_DIR/SxS/apps for each size S in pixels.\n";

// "48,128,256": whole sizes from 16 to 1024 pixels; nothing for anything else.
std::optional<std::vector<int>> parseSizes(const std::string& text) {
    std::vector<int> sizes;
    std::size_t at = 0;
    // `<=` lets an empty last word be seen: after "48," `at` equals the length 3, the word is
    // empty and the list is refused. After "48" `at` is 3, past the length 2, and the loop ends.
    // Empty text is refused the same way, so a returned list holds at least one size.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string word = text.substr(at, comma - at);
        // Digits only and at most four of them, so std::stoi can neither throw nor overflow.
        if (word.empty() || word.size() > 4 || word.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int size = std::stoi(word);
        if (size < 16 || size > 1024) return std::nullopt;
        // Order and repeated sizes are kept as given.
        sizes.push_back(size);
        at = comma + 1;
    }
    return sizes;
}

// Runs `work`; a content fault becomes its message on `err` and exit code 3.
template <class Work>
int reportingFaults(std::ostream& err, Work work) {
    // Exceptions of other kinds pass through to the caller.
    try {
        work();
    } catch (const ArtError& e) {
        err << "quillo-art: error: " << e.what() << "\n";
        return 3;
    } catch (const std::filesystem::filesystem_error& e) {
        err << "quillo-art: error: " << e.what() << "\n";
        return 3;
    }
    return 0;
}

int runIcon(const std::string& icon, const std::string& palette, const std::string& sizesText,
            const std::string& output, std::ostream& out, std::ostream& err) {
    auto sizes = parseSizes(sizesText);
    if (palette.empty() || output.empty() || !sizes) {
        err << "quillo-art: --icon needs --palette, --out and --sizes (whole pixels from 16 to 1024)\n" << kUsage;
        return 2;
    }
    return reportingFaults(err, [&] {
        writeIconTheme(icon, Palette::load(palette), *sizes, output);
        out << "quillo-art: icon " << icon << " at " << sizesText << " px and scalable\n";
    });
}

}  // namespace

int runArtCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The keys are the full set of options that take a value; an option missing here is reported
    // as unexpected.
    std::map<std::string, std::string> values{{"--source", ""}, {"--out", ""}, {"--icon", ""}, {"--palette", ""},
                                              {"--sizes", ""}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            out << kUsage;
            return 0;
        }
        // The next argument is taken as the value whatever it looks like, so "--out --help" sets
        // the output to "--help". A repeated option keeps its last value, and one at the very end
        // without a value falls through to the error.
        if (values.count(arg) && i + 1 < args.size()) {
            values[arg] = args[++i];
            continue;
        }
        err << "quillo-art: unexpected argument '" << arg << "'\n" << kUsage;
        return 2;
    }
    const std::string& source = values["--source"];
    const std::string& output = values["--out"];
    const std::string& icon = values["--icon"];
    // With --icon given, --source is ignored.
    if (!icon.empty()) return runIcon(icon, values["--palette"], values["--sizes"], output, out, err);
    if (source.empty() || output.empty()) {
        err << "quillo-art: --source and --out are both needed\n" << kUsage;
        return 2;
    }
    return reportingFaults(err, [&] {
        // All sheets are built before the first is written, so a source fault leaves the output
        // untouched.
        const std::vector<AtlasSheet> sheets = buildAllSheets(source);
        for (const AtlasSheet& sheet : sheets) {
            writeSheet(sheet, output);
            out << "quillo-art: " << sheet.name << " " << sheet.image.width << "x" << sheet.image.height
                << ", " << sheet.sprites.size() << " sprites\n";
        }
    });
}

}  // namespace quillo::art
