/*
 * Reads typed values out of one JSON object and turns each fault into a RecipeError that names the
 * file and the dotted field path. The getters go through has or need, which record the key in
 * read_ even though the methods are const. Calling finish after the last getter compares the
 * object's keys with that record, so a key read later would be reported as unknown.
 */
#include "sound/fields.h"

#include <sstream>

namespace quillo::sound {

namespace {

std::string describe(double low, double high) {
    std::ostringstream out;
    out << "must be between " << low << " and " << high;
    return out.str();
}

std::string typeName(const nlohmann::json& value) { return value.type_name(); }

}  // namespace

// Only a reference to the node is kept, so the JSON document must outlive this reader and the
// readers made from it by object.
Fields::Fields(const nlohmann::json& node, std::string path, std::string file)
    : node_(node), path_(std::move(path)), file_(std::move(file)) {
    if (!node_.is_object())
        throw RecipeError(file_, path_, std::string("expected an object, found ") + typeName(node_));
}

bool Fields::has(const std::string& key) const {
    // Asking counts as reading, so an optional key that was only tested is not reported by finish.
    read_.insert(key);
    return node_.contains(key);
}

std::string Fields::pathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

void Fields::fail(const std::string& key, const std::string& message) const {
    throw RecipeError(file_, pathOf(key), message);
}

const nlohmann::json& Fields::need(const std::string& key) const {
    read_.insert(key);
    const auto it = node_.find(key);
    // fail throws, so the iterator is dereferenced only when the key was found.
    if (it == node_.end()) fail(key, "missing field");
    return *it;
}

const nlohmann::json& Fields::raw(const std::string& key) const { return need(key); }

double Fields::number(const std::string& key) const {
    const nlohmann::json& value = need(key);
    if (!value.is_number()) fail(key, "expected a number, found " + typeName(value));
    return value.get<double>();
}

double Fields::number(const std::string& key, double fallback) const {
    // The fallback covers an absent key only; a key that is present with the wrong type, null
    // included, still throws.
    return has(key) ? number(key) : fallback;
}

double Fields::numberIn(const std::string& key, double low, double high) const {
    const double value = number(key);
    // Written as a negated test so that NaN, which fails both comparisons, is rejected as well.
    if (!(value >= low && value <= high)) fail(key, describe(low, high));
    return value;
}

double Fields::numberIn(const std::string& key, double fallback, double low, double high) const {
    // The fallback is returned without a range check.
    return has(key) ? numberIn(key, low, high) : fallback;
}

int Fields::integerIn(const std::string& key, int fallback, int low, int high) const {
    if (!has(key)) return fallback;
    const nlohmann::json& value = need(key);
    if (!value.is_number_integer()) fail(key, "expected a whole number, found " + typeName(value));
    // Checked as long long before narrowing, so 4294967296 is refused instead of turning into 0 as
    // an int.
    const auto n = value.get<long long>();
    if (n < low || n > high) fail(key, describe(low, high));
    return static_cast<int>(n);
}

std::string Fields::text(const std::string& key) const {
    const nlohmann::json& value = need(key);
    if (!value.is_string()) fail(key, "expected a string, found " + typeName(value));
    return value.get<std::string>();
}

std::string Fields::text(const std::string& key, const std::string& fallback) const {
    return has(key) ? text(key) : fallback;
}

bool Fields::flag(const std::string& key, bool fallback) const {
    if (!has(key)) return fallback;
    const nlohmann::json& value = need(key);
    if (!value.is_boolean()) fail(key, "expected true or false, found " + typeName(value));
    return value.get<bool>();
}

// The child starts with its own empty read_, so it needs its own finish call; the parent only
// marks the child's key as read.
Fields Fields::object(const std::string& key) const { return Fields(need(key), pathOf(key), file_); }

void Fields::finish() const {
    for (auto it = node_.begin(); it != node_.end(); ++it)
        if (!read_.count(it.key())) fail(it.key(), "unknown field");
}

double checkedNumber(const nlohmann::json& value, const std::string& file, const std::string& path,
                     double low, double high) {
    if (!value.is_number())
        throw RecipeError(file, path, "expected a number, found " + typeName(value));
    const double n = value.get<double>();
    if (!(n >= low && n <= high)) throw RecipeError(file, path, describe(low, high));
    return n;
}

}  // namespace quillo::sound
