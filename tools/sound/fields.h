// Reads one JSON object of a recipe while keeping track of where it is, so that every
// fault names the file and the field ("instruments.lead.type"). Keys that nothing asked
// for are reported as unknown when the object is finished: a misspelt field never passes
// silently.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

namespace quillo::sound {

class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& file, const std::string& field, const std::string& message)
        : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + message) {}
};

class Fields {
public:
    Fields(const nlohmann::json& node, std::string path, std::string file);

    bool has(const std::string& key) const;
    const nlohmann::json& raw(const std::string& key) const;  // required, any type

    double number(const std::string& key) const;
    double number(const std::string& key, double fallback) const;
    // Required or defaulted numbers that must lie in [low, high].
    double numberIn(const std::string& key, double low, double high) const;
    double numberIn(const std::string& key, double fallback, double low, double high) const;
    int integerIn(const std::string& key, int fallback, int low, int high) const;

    std::string text(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    bool flag(const std::string& key, bool fallback) const;

    Fields object(const std::string& key) const;

    std::string pathOf(const std::string& key) const;
    [[noreturn]] void fail(const std::string& key, const std::string& message) const;

    // Every key of the object must have been read.
    void finish() const;

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    const nlohmann::json& need(const std::string& key) const;

    const nlohmann::json& node_;
    std::string path_;
    std::string file_;
    mutable std::set<std::string> read_;
};

// Checks a value already taken from a recipe for its range; used for array items.
double checkedNumber(const nlohmann::json& value, const std::string& file, const std::string& path,
                     double low, double high);

}  // namespace quillo::sound
