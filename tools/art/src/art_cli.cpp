#include "art_cli.h"

#include "art_error.h"
#include "atlas_build.h"

#include <filesystem>
#include <ostream>

namespace quillo::art {

namespace {

constexpr const char* kUsage =
    "usage: quillo-art --source ART_DIR --out ATLAS_DIR\n"
    "Renders every ART_DIR/<atlas>/*.svg into ATLAS_DIR/<atlas>.png|json (scale 1)\n"
    "and ATLAS_DIR/HD/<atlas>_HD.png|json (scale 2).\n";

}  // namespace

int runArtCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string source, output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            out << kUsage;
            return 0;
        }
        if ((arg == "--source" || arg == "--out") && i + 1 < args.size()) {
            (arg == "--source" ? source : output) = args[++i];
            continue;
        }
        err << "quillo-art: unexpected argument '" << arg << "'\n" << kUsage;
        return 2;
    }
    if (source.empty() || output.empty()) {
        err << "quillo-art: --source and --out are both needed\n" << kUsage;
        return 2;
    }
    try {
        const std::vector<AtlasSheet> sheets = buildAllSheets(source);
        for (const AtlasSheet& sheet : sheets) {
            writeSheet(sheet, output);
            out << "quillo-art: " << sheet.name << " " << sheet.image.width << "x" << sheet.image.height
                << ", " << sheet.sprites.size() << " sprites\n";
        }
    } catch (const ArtError& e) {
        err << "quillo-art: error: " << e.what() << "\n";
        return 3;
    } catch (const std::filesystem::filesystem_error& e) {
        err << "quillo-art: error: " << e.what() << "\n";
        return 3;
    }
    return 0;
}

}  // namespace quillo::art
