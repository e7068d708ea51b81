// The gameplay recorder's action file: actions of any names and times, for a scene of any
// name, are written inside the data folder only, and their bytes read back to the actions.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "fuzz_input.h"
#include "rope/action_file.h"

namespace {

// Splits the input at NUL bytes: the scene name, then (object, action) pairs; the four bytes
// before each pair's object are its time.
struct Reader {
    std::string_view rest;
    std::string take() {
        auto end = rest.find('\0');
        std::string part(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return part;
    }
    float time() {
        float t = 0;
        if (rest.size() >= 4) {
            std::memcpy(&t, rest.data(), 4);
            rest.remove_prefix(4);
        }
        return t;
    }
};

std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillo;
    namespace fs = std::filesystem;
    Reader in{fuzz::text(data, size)};
    const std::string scene = in.take();
    std::vector<GamePlayAction> actions;
    while (!in.rest.empty() && actions.size() < 64) {
        GamePlayAction a;
        a.Time = in.time();
        a.ObjectName = in.take();
        a.ActionName = in.take();
        actions.push_back(a);
    }
    std::vector<unsigned char> bytes;
    for (auto& a : actions) appendActionBytes(bytes, a);

    // The documented byte form, read back independently of the writer.
    size_t at = 0;
    for (auto& a : actions) {
        float t;
        std::memcpy(&t, bytes.data() + at, 4);
        at += 4;
        for (const std::string* name : {&a.ObjectName, &a.ActionName}) {
            const std::uint32_t length = le32(bytes.data() + at);
            at += 4;
            if (length != name->size() || std::memcmp(bytes.data() + at, name->data(), length) != 0) std::abort();
            at += length;
        }
        if (std::memcmp(&t, &a.Time, 4) != 0) std::abort();
    }
    if (at != bytes.size()) std::abort();

    static const fs::path folder = fuzz::session().dataFolder.path / "actions";
    auto file = actionFilePath(folder, scene);
    if (!file) return 0;
    if (file->lexically_normal().parent_path() != folder.lexically_normal()) std::abort();  // a scene name must not lead out of the folder
    fs::create_directories(folder);
    if (auto error = writeWholeFile(*file, bytes)) return 0;  // a name the file system refuses
    std::ifstream back(*file, std::ios::binary);
    std::vector<unsigned char> read((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
    if (read != bytes) std::abort();
    fs::remove(*file);
    return 0;
}
