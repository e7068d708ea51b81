/*
 * Opens a content folder, reads its JSON files within fixed limits and turns scene, level, piece
 * and template names into paths. JSON files pass through readJsonFile and then parseJsonText,
 * which checks bytes and nesting before the document is built and item counts after. Content::open
 * must succeed first: it fills the scene list and the 32 layer slots that the lookups search.
 * sceneDocument then picks the file for a name, reads it and expands it if it is a level file.
 * Failures are reported as ContentFault entries beside an empty optional.
 */
#include "core/content.h"

#include "core/level_file.h"

#include <fstream>
#include <sstream>

#include "core/utf8.h"

namespace quillo {

std::string ContentFault::text() const {
    // Names and values quoted from content may hold any bytes.
    std::string out = file;
    // Empty parts are left out: a fault in build.json with only a field reads "build.json: field
    // 'scenes': expected a list of scene names", after the folder path.
    if (!objectPath.empty()) out += ": object '" + objectPath + "'";
    if (!field.empty()) out += ": field '" + field + "'";
    out += ": " + message;
    return escapeForOneLine(out);
}

namespace {

// Counts the nesting as the text is read, before any document is built: building one too
// deep would already recurse (copying values while an object grows), and so would every
// reader after it.
class DepthCheck final : public nlohmann::json_sax<Json> {
public:
    // Overwritten at every opening bracket, which is enough because a true value ends the parse at
    // once.
    bool tooDeep = false;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    // Stops the parse with tooDeep still false, so a syntax error is not taken for a nesting
    // fault.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Lists and objects share one count, and the limit itself is allowed: with a limit of 2, [[1]]
    // would pass and the third bracket of [[[1]]] would stop the parse.
    bool enter() {
        tooDeep = ++depth_ > kMaxJsonDepth;
        return !tooDeep;
    }
    bool leave() {
        --depth_;
        return true;
    }
    // Counts the containers open at this point, so siblings do not add up: [[], []] reaches 2, not
    // 3.
    int depth_ = 0;
};

// Lists and objects of too many items; the walk itself does not recurse.
std::optional<std::string> sizeFault(const Json& document) {
    // Holds pointers into the document, which must stay unchanged during the walk.
    std::vector<const Json*> pending{&document};
    while (!pending.empty()) {
        const Json* value = pending.back();
        pending.pop_back();
        if (!value->is_structured()) continue;
        // The limit applies to each list or object by itself, not to the total. It is tested
        // before the items are pushed, so an oversized one never fills the pending list.
        if (value->size() > kMaxJsonItems)
            return "a list or object of " + std::to_string(value->size()) + " items (at most " +
                   std::to_string(kMaxJsonItems) + ")";
        for (const Json& item : *value) pending.push_back(&item);
    }
    return std::nullopt;
}

}  // namespace

// The order matters: bytes are counted before any parsing, nesting before the document is built,
// and items once there is a document to walk. Only fault.message is set here; the file name is the
// caller's part.
std::optional<Json> parseJsonText(std::string_view text, ContentFault& fault) {
    if (text.size() > kMaxContentFileBytes) {
        fault.message = "file of " + std::to_string(text.size()) + " bytes is larger than a content file may be (" +
                        std::to_string(kMaxContentFileBytes) + ")";
        return std::nullopt;
    }
    DepthCheck depth;
    Json::sax_parse(text, &depth);  // a syntax error is reported by the full read below
    if (depth.tooDeep) {
        fault.message = "bad JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    std::optional<Json> document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& e) {  // parse errors, and numbers out of range (out_of_range.406)
        fault.message = std::string("bad JSON: ") + e.what();
        return std::nullopt;
    }
    if (auto size = sizeFault(*document)) {
        fault.message = "bad JSON: " + *size;
        return std::nullopt;
    }
    return document;
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, ContentFault& fault) {
    // Set even when the read succeeds: Content::open uses it to name the file in faults it finds
    // in the document later.
    fault.file = file.string();
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // A failed size query is not reported here; opening the file gives the fault instead, and
    // parseJsonText tests the size again on the bytes actually read.
    if (!ec && size > kMaxContentFileBytes) {  // refused before it is read into memory
        fault.message = "file of " + std::to_string(size) + " bytes is larger than a content file may be (" +
                        std::to_string(kMaxContentFileBytes) + ")";
        return std::nullopt;
    }
    // Binary mode keeps line endings untranslated, so the text is the file's exact bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fault.message = "cannot open file";
        return std::nullopt;
    }
    std::stringstream buffer;
    // An empty file leaves the buffer empty and ends as a "bad JSON" fault from the parse.
    buffer << in.rdbuf();
    if (in.bad()) {
        fault.message = "cannot read file";
        return std::nullopt;
    }
    return parseJsonText(buffer.str(), fault);
}

// Names become parts of file paths, so separators, a drive colon and an embedded zero byte are
// refused. Two dots in a row are refused anywhere: "a.b" passes, "a..b" does not.
bool isPlainSceneName(std::string_view name) {
    return !name.empty() && name.size() <= 200 && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<Content> Content::open(const std::filesystem::path& contentDir,
                                     const std::filesystem::path& assetsDir,
                                     std::vector<ContentFault>& faults) {
    Content c;
    c.dir_ = contentDir;
    c.assetsDir_ = assetsDir;
    ContentFault fault;
    std::error_code ec;
    // Opened only to learn whether the folder can be listed; its entries are not used.
    std::filesystem::directory_iterator listing(assetsDir, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {  // a missing one is only empty
        faults.push_back({assetsDir.string(), "", "", "the assets folder cannot be read: " + ec.message()});
        return std::nullopt;
    }
    auto build = readJsonFile(contentDir / "build.json", fault);
    if (!build) {
        faults.push_back(fault);
        return std::nullopt;
    }
    // Asking contains first matters because [] on this non-const document would add the absent
    // key. The pointer leads into build, which must live until the loop is done.
    const Json* scenes = build->is_object() && build->contains("scenes") ? &(*build)["scenes"] : nullptr;
    if (!scenes || !scenes->is_array()) {
        faults.push_back({fault.file, "", "scenes", "expected a list of scene names"});
        return std::nullopt;
    }
    for (auto& s : *scenes) {
        if (!s.is_string()) {
            faults.push_back({fault.file, "", "scenes", "every entry must be a scene name"});
            return std::nullopt;
        }
        const std::string& name = s.get_ref<const std::string&>();
        if (!isPlainSceneName(name)) {
            faults.push_back({fault.file, "", "scenes", "'" + name + "' is not a plain scene name (no folders, no '..')"});
            return std::nullopt;
        }
        // The order in the file is kept, and the position becomes the build index.
        c.scenes_.push_back(name);
    }

    // There is one slot for each of the 32 bits of a LayerMask, and an empty string marks an
    // unnamed layer.
    c.layers_.assign(32, "");
    c.layers_[0] = "Default";
    // The file is optional, but one that exists and cannot be read makes the whole open fail.
    if (std::filesystem::exists(contentDir / "project.json")) {
        auto project = readJsonFile(contentDir / "project.json", fault);
        if (!project) {
            faults.push_back(fault);
            return std::nullopt;
        }
        c.project_ = std::make_shared<const Json>(std::move(*project));
        // If the document is not an object, contains is false and the default layers stay.
        if (c.project_->contains("layers")) {
            const Json& layers = (*c.project_)["layers"];
            if (!layers.is_array() || layers.size() > 32) {
                faults.push_back({fault.file, "", "layers", "expected a list of at most 32 layer names"});
                return std::nullopt;
            }
            for (size_t i = 0; i < layers.size(); ++i) {
                if (!layers[i].is_string()) {
                    faults.push_back({fault.file, "", "layers", "layer names must be strings"});
                    return std::nullopt;
                }
                // Replaces from slot 0, "Default" included: ["Ground", "Water"] names layers 0 and
                // 1 and leaves 2 to 31 unnamed.
                c.layers_[i] = layers[i].get<std::string>();
            }
        }
    }
    return c;
}

const Json& Content::projectSettings() const {
    // Shared null value, so callers get a valid reference even without a project file.
    static const Json none;
    return project_ ? *project_ : none;
}

// With duplicate names the first position wins.
int Content::buildIndexOf(std::string_view sceneName) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == sceneName) return static_cast<int>(i);
    return -1;
}

const std::string* Content::sceneAt(int index) const {
    // Negative values are accepted, so the -1 of buildIndexOf can be passed on and gives null.
    if (index < 0 || index >= static_cast<int>(scenes_.size())) return nullptr;
    return &scenes_[static_cast<size_t>(index)];
}

// A built scene takes precedence when a folder for them is set and holds the file; otherwise the
// source is used. The returned path may not exist, which is why hasScene tests it.
std::filesystem::path Content::sceneFile(const std::string& name) const {
    if (!builtScenes_.empty()) {
        auto built = builtScenes_ / (name + ".json");
        if (std::filesystem::exists(built)) return built;
    }
    return sourceFile(name);
}

std::filesystem::path Content::sourceFile(const std::string& name) const {
    auto level = levelFile(name);
    if (!level.empty()) return level;
    return dir_ / "scenes" / (name + ".json");
}

std::filesystem::path Content::pieceFile(const std::string& name) const {
    return dir_ / "pieces" / (name + ".json");
}

// An empty path means the name is not a level. A path listed in levelFiles_ is returned without
// testing that it exists, whereas one under "levels" is returned only if it does.
std::filesystem::path Content::levelFile(const std::string& name) const {
    auto given = levelFiles_.find(name);
    if (given != levelFiles_.end()) return given->second;
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) return {};
    auto file = dir_ / "levels" / (name + ".json");
    return std::filesystem::exists(file) ? file : std::filesystem::path();
}

std::optional<Json> Content::sceneDocument(const std::string& name, std::vector<ContentFault>& faults) const {
    auto file = sceneFile(name);
    ContentFault fault;
    auto document = readJsonFile(file, fault);
    if (!document) {
        faults.push_back(fault);
        return std::nullopt;
    }
    // Only a document that came from the level file is expanded. A built scene has a different
    // path and is returned as read, even when a level of that name exists; without a level,
    // levelFile is empty and cannot match.
    if (file != levelFile(name)) return document;
    Json expanded = expandLevelFile(*this, *document, file.string(), faults);
    // A null result means the expansion failed; it was given the faults list to report into.
    if (expanded.is_null()) return std::nullopt;
    return expanded;
}

std::filesystem::path Content::templateFile(const std::string& name) const {
    return dir_ / "templates" / (name + ".json");
}

bool Content::hasScene(const std::string& name) const { return std::filesystem::exists(sceneFile(name)); }

int Content::layerIndex(std::string_view name) const {
    // Unnamed slots are skipped, so an empty name gives -1 instead of the first unnamed layer.
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!layers_[i].empty() && layers_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace quillo
