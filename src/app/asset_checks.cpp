/*
 * Checks the files that scenes draw, play and read texts from, and adds one fault for each problem
 * instead of stopping at the first. The checks of atlases, sounds and animators walk a folder
 * through filesIn and hand each file to the reader for its kind. The localisation check instead
 * goes by the list of languages and needs the keys that collectLocalisationKeys gathered from
 * loaded scenes, so that must run first.
 */
#include "app/asset_checks.h"

#include <algorithm>

#include "core/content.h"
#include "core/json.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/audio/sound_file_check.h"
#include "platform/render/animator_controller.h"
#include "platform/render/atlas.h"
#include "platform/render/image_file.h"
#include "platform/ui/label.h"
#include "platform/ui/localization.h"

namespace quillo {

namespace {

namespace fs = std::filesystem;

// The files of a folder (and its subfolders) with one of the extensions, in name order; an
// unreadable folder is a fault, a missing one has no files.
std::vector<fs::path> filesIn(const fs::path& dir, std::initializer_list<const char*> extensions,
                              std::vector<ContentFault>& faults) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return files;
    // An error while walking ends the loop, but the files found so far are still returned and
    // checked. Each entry's type has its own error code, so one unreadable entry is skipped
    // without ending the walk.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        for (const char* ext : extensions)
            if (it->path().extension() == ext) files.push_back(it->path());
    }
    if (ec) faults.push_back({dir.string(), "", "", "cannot read the folder: " + ec.message()});
    // Folder order is unspecified; sorting keeps the order of the faults the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void checkAtlases(const fs::path& assetsDir, std::vector<ContentFault>& faults) {
    for (const fs::path& table : filesIn(assetsDir / "atlases", {".json"}, faults)) {
        std::string error;
        auto atlas = readAtlasFile(table, error);
        if (!atlas) {
            faults.push_back({table.string(), "", "", error});
            continue;
        }
        // The sheet's path comes from the table, so a fault from here on names the image and not
        // the table.
        auto image = readImageFile(atlas->imagePath, error);
        if (!image) {
            faults.push_back({atlas->imagePath.string(), "", "image", "the atlas sheet does not decode: " + error});
        } else if (image->width != atlas->width || image->height != atlas->height) {
            // A 512x512 image whose table gives 1024x512 reads "the sheet is 512x512, its table
            // says 1024x512".
            faults.push_back({atlas->imagePath.string(), "", "image",
                              "the sheet is " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                                  ", its table says " + std::to_string(atlas->width) + "x" + std::to_string(atlas->height)});
        }
    }
}

void checkSounds(const fs::path& assetsDir, std::vector<ContentFault>& faults) {
    // An empty string from soundFileFault means the file has no fault.
    for (const fs::path& file : filesIn(assetsDir / "sound", {".wav", ".ogg"}, faults))
        if (std::string error = soundFileFault(file); !error.empty()) faults.push_back({file.string(), "", "", error});
}

void checkAnimators(const fs::path& contentDir, std::vector<ContentFault>& faults) {
    for (const fs::path& file : filesIn(contentDir / "animators", {".json"}, faults)) {
        ContentFault fault;
        auto table = readJsonFile(file, fault);
        if (!table) {
            faults.push_back(fault);
            continue;
        }
        std::string error;
        // The file's name without its extension is passed as the controller's name; the parsed
        // controller is dropped, since only success matters here.
        if (!parseAnimatorController(file.stem().string(), *table, error)) faults.push_back({file.string(), "", "", error});
    }
}

void checkLocalisation(const fs::path& contentDir, const std::set<std::string>& keysUsed,
                       std::vector<ContentFault>& faults) {
    const fs::path folder = contentDir / "i18n";
    std::error_code ec;
    if (!fs::exists(folder, ec)) return;  // content without localisation shows its keys
    for (const std::string& language : Localization::languageNames()) {
        const fs::path file = folder / (language + ".json");
        ContentFault fault;
        // Once the i18n folder exists, every language needs a readable file in it.
        auto table = readJsonFile(file, fault);
        if (!table) {
            faults.push_back(fault);
            continue;
        }
        // Stops here because an array or plain value contains no key, and every used key would be
        // reported as well.
        if (!table->is_object()) {
            faults.push_back({file.string(), "", "", "expected an object of texts by key"});
            continue;
        }
        for (auto& [key, text] : table->items()) {
            // The limit counts bytes, not characters: in UTF-8 an "é" takes two.
            if (!text.is_string()) faults.push_back({file.string(), "", key, "the text must be a string"});
            else if (text.get_ref<const std::string&>().size() > Localization::kMaxLocalisedTextBytes)
                faults.push_back({file.string(), "", key,
                                  "the text is longer than " + std::to_string(Localization::kMaxLocalisedTextBytes) + " bytes"});
        }
        for (const std::string& key : keysUsed)
            if (!table->contains(key)) faults.push_back({file.string(), "", key, "a scene uses this key; it has no text here"});
    }
}

void collectLocalisationKeys(World& world, std::set<std::string>& keys) {
    // Adds to the set without clearing it, so calls for several scenes build up one list; labels
    // without a key are left out.
    for (auto& object : world.objects())
        for (auto* label : object->getComponents<UiLabel>())
            if (!label->key.empty()) keys.insert(label->key);
}

}  // namespace quillo
