#include "platform/ui/localization.h"

#include <algorithm>
#include <fstream>

#include "core/content.h"
#include "core/json.h"
#include "core/log.h"

namespace quillo {

Localization::Localization(std::filesystem::path folder, Log& log) : folder_(std::move(folder)), log_(log) {
    // Content without localisation (small test folders) simply shows keys.
    if (std::filesystem::exists(folder_ / "ENG.json")) load("ENG", english_, true);
    current_ = english_;
}

const std::vector<std::string>& Localization::languageNames() {
    static const std::vector<std::string> names = {"ENG", "ARA", "FRE", "RUS", "SPA", "GER", "JAP", "KOR", "CHI"};
    return names;
}

bool Localization::load(const std::string& name, Table& out, bool report) const {
    out.clear();
    std::filesystem::path file = folder_ / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (report) log_.error("Localisation file missing: " + file.string());
        return false;
    }
    ContentFault fault;
    auto data = readJsonFile(file, fault);
    if (!data) {
        if (report) log_.error("Localisation file unreadable: " + fault.text());
        return false;
    }
    if (!data->is_object()) {
        if (report) log_.error("Localisation file is not a JSON object of texts: " + file.string());
        return false;
    }
    for (auto& [key, value] : data->items()) {
        if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxLocalisedTextBytes) {
            if (report)
                log_.error(file.string() + ": text of key '" + key + "' is longer than " +
                           std::to_string(kMaxLocalisedTextBytes) + " bytes; the key is shown instead");
        } else if (value.is_string()) out[key] = value.get<std::string>();
        else if (report) log_.error(file.string() + ": text of key '" + key + "' is not a string");
    }
    return true;
}

bool Localization::setLanguage(const std::string& name) {
    const auto& names = languageNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        log_.error("Unknown language '" + name + "'");
        return false;
    }
    Table table;
    load(name, table, true);
    language_ = name;
    current_ = std::move(table);
    ++revision_;
    return true;
}

std::string Localization::text(const std::string& key) const {
    if (auto it = current_.find(key); it != current_.end()) return it->second;
    if (auto it = english_.find(key); it != english_.end()) return it->second;
    return key;
}

}  // namespace quillo
