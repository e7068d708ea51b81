/*
 * Turns a level file, a list of placed pieces with their field values, into the scene document of
 * plain objects that a loader can read. A first pass over the placements records each piece's path
 * and what its gestures drive; the second pass fills in the pieces' templates, and expressions and
 * hint steps look names up in that record, so the first pass has to come first. Faults from both
 * passes gather in one shared list, so one run can report many of them, and a single fault means
 * no document is returned. The file also lists a level's mechanisms on their own and writes a
 * level description back out as text with one placement per line.
 */
#include "core/level_file.h"

#include <cmath>
#include <map>
#include <set>

#include "core/piece_expression.h"

namespace quillo {

namespace {

// Keys of a level file; everything else is a fault.
const std::set<std::string> kLevelKeys = {"intent", "number", "theme", "camera", "time", "timer", "toys",
                                          "hintHand", "pieces", "ui", "hint", "comment"};
// Only "at" is needed in each step. "gesture" is read together with "hand", and "do" and "args"
// together with "run".
const std::set<std::string> kHintKeys = {"at", "hand", "gesture", "run", "do", "args", "comment"};
// Keys of a placement that are not the piece's own fields.
const std::set<std::string> kPlacementKeys = {"piece", "children", "comment"};

// A fault without its file name, which expandLevelFile adds when it copies the list out. `field`
// is a trail through the level file such as "pieces[2].children[0].length", while `path` is the
// object path of the placed piece or its parent, empty at the top.
struct Fault {
    std::string path, field, message;
};

// Loads piece files on demand and keeps the parsed ones, so both passes of an Expander read each
// good piece from disk once.
class Pieces {
public:
    explicit Pieces(const Content& content) : content_(content) {}

    // Returns null and fills `why` on failure; on success `why` is untouched. The pointer stays
    // good for the life of this object, because adding entries to a std::map does not move the
    // ones already there. Failures are not kept, so a bad name is tried again at its next use.
    const Json* find(const std::string& name, std::string& why) {
        auto it = cache_.find(name);
        if (it != cache_.end()) return &it->second;
        // The name becomes part of a file path, so separators and ".." are refused before any file
        // is looked up. Names found in the cache have already passed this test.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
            why = "bad piece name '" + name + "'";
            return nullptr;
        }
        ContentFault f;
        auto json = readJsonFile(content_.pieceFile(name), f);
        if (!json) {
            why = "no piece '" + name + "' (" + f.file + ": " + f.message + ")";
            return nullptr;
        }
        // expandPlacement takes "objects" whenever "object" is absent, so a piece with neither
        // must be stopped here.
        if (!json->is_object() || !(json->contains("object") || json->contains("objects"))) {
            why = "piece '" + name + "' has neither \"object\" nor \"objects\"";
            return nullptr;
        }
        return &cache_.emplace(name, std::move(*json)).first->second;
    }

private:
    const Content& content_;
    std::map<std::string, Json> cache_;
};

// Picks the name by falling back from the placement's own "name" to the piece's default "name"
// field, then to the piece name itself. Both passes call this, which keeps the paths recorded by
// survey equal to those used during expansion.
std::string placementName(const Json& placement, const Json& piece) {
    if (placement.contains("name") && placement["name"].is_string()) return placement["name"];
    const Json& fields = piece.value("fields", Json::object());
    if (fields.contains("name") && fields["name"].is_string()) return fields["name"];
    return placement.value("piece", std::string());
}

// An empty parent is the top level and adds no leading slash: "" and "Rope" give "Rope", "Box" and
// "Rope" give "Box/Rope".
std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Holds what the two passes share. survey fills drives_, order_ and toys_; the expand methods read
// drives_ and append to the caller's fault list, which must outlive this object.
class Expander {
public:
    Expander(const Content& content, std::vector<Fault>& faults) : pieces_(content), faults_(faults) {}

    // First pass: every placement's path and what its gestures drive, so that a hint or a
    // tutorial can name a piece placed after it.
    void survey(const Json& placements, const std::string& parent) {
        if (!placements.is_array()) return;
        for (auto& p : placements) {
            // Malformed placements and unknown pieces are passed over in silence, together with
            // their children, because expandList meets them again and reports them. Reporting here
            // too would list each fault twice.
            if (!p.is_object() || !p.contains("piece") || !p["piece"].is_string()) continue;
            std::string why;
            const Json* piece = pieces_.find(p["piece"], why);
            if (!piece) continue;
            std::string path = joinPath(parent, placementName(p, *piece));
            if (piece->contains("drives")) {
                // Works on a copy, since the piece in the cache is shared by all its placements.
                // The "path" in the piece is relative to the placed object: with "Handle" in a
                // piece placed as "Box/Rope" the target becomes "Box/Rope/Handle"; with none it is
                // "Box/Rope".
                Json target = (*piece)["drives"];
                std::string sub = target.value("path", std::string());
                target["path"] = sub.empty() ? path : path + "/" + sub;
                // The key is the placement's full path, so a hint or drives() must name a nested
                // piece as "Box/Rope", not "Rope". If two placements share a path the later one
                // wins here, while order_ keeps both.
                drives_[path] = target;
                order_.push_back({path, target});
            }
            if (piece->value("role", std::string()) == "toy") ++toys_;
            if (p.contains("children")) survey(p["children"], path);
        }
    }

    // Expands the placements in order into one flat list. A placement that fails adds its fault
    // and no objects, and the rest are still expanded so that their faults show up too.
    Json expandList(const Json& placements, const std::string& parent, const std::string& key) {
        Json out = Json::array();
        if (!placements.is_array()) {
            faults_.push_back({parent, key, "expected a list of placed pieces"});
            return out;
        }
        for (size_t i = 0; i < placements.size(); ++i)
            for (auto& o : expandPlacement(placements[i], parent, key + "[" + std::to_string(i) + "]"))
                out.push_back(std::move(o));
        return out;
    }

    // Expands one piece with the given field values (the level frame and screen use this).
    Json expandPiece(const std::string& name, const Json& values, const std::string& path, const std::string& key) {
        Json placement = values;
        placement["piece"] = name;
        return expandPlacement(placement, path, key);
    }

    const std::map<std::string, Json>& drives() const { return drives_; }
    const std::vector<PlacedMechanism>& mechanisms() const { return order_; }
    int toys() const { return toys_; }

private:
    // The names visible while one placement is expanded. `fields` and `lets` point at locals of
    // expandPlacement, so a Scope must not outlive that call. Children get a scope of their own
    // and see nothing of their parent's.
    struct Scope {
        const Json* fields;  // the placement's values over the piece's defaults
        const Json* lets;
        std::map<std::string, Json> letValues;
        std::set<std::string> evaluating;
        std::vector<std::pair<std::string, Json>> loops;
        std::string pieceName, path;
    };

    // Lays the placement's values over the piece's defaults, substitutes them into the piece's
    // template and hangs the expanded children on the first object. Any failure gives an empty
    // array and at least one fault, so callers can append the result without testing it.
    Json expandPlacement(const Json& placement, const std::string& parent, const std::string& key) {
        if (!placement.is_object() || !placement.contains("piece") || !placement["piece"].is_string()) {
            faults_.push_back({parent, key, "expected {\"piece\": \"Name\", ...}"});
            return Json::array();
        }
        std::string why;
        const Json* piece = pieces_.find(placement["piece"], why);
        if (!piece) {
            faults_.push_back({parent, key + ".piece", why});
            return Json::array();
        }
        std::string name = placement["piece"];
        std::string path = joinPath(parent, placementName(placement, *piece));
        // A copy, so that overriding values below leaves the cached piece's defaults as they were
        // for its next placement.
        Json fields = piece->value("fields", Json::object());
        bool ok = true;
        for (auto& item : placement.items()) {
            if (kPlacementKeys.count(item.key())) continue;
            if (!fields.contains(item.key())) {
                std::string known;
                for (auto& f : fields.items()) known += (known.empty() ? "" : ", ") + f.key();
                faults_.push_back({path, key + "." + item.key(),
                                   "piece '" + name + "' has no field '" + item.key() + "' (its fields: " + known + ")"});
                // Carries on to the other keys so that all the unknown fields of a placement are
                // reported together; the expansion is given up after the loop.
                ok = false;
                continue;
            }
            // A record field given in part keeps the defaults of the keys it leaves out.
            if (fields[item.key()].is_object() && item.value().is_object())
                fields[item.key()].update(item.value());
            else
                fields[item.key()] = item.value();
        }
        if (!ok) return Json::array();
        Json lets = piece->value("let", Json::object());
        Scope scope{&fields, &lets, {}, {}, {}, name, path};
        Json objects;
        try {
            // A single "object" is wrapped in a list so that the code below handles both forms
            // alike. "objects" goes through the list rules of substitute, so it may use "repeat"
            // and "when".
            if (piece->contains("object")) objects = Json::array({substitute((*piece)["object"], scope)});
            else objects = substitute((*piece)["objects"], scope);
        } catch (const ExpressionError& e) {
            faults_.push_back({path, key, "piece '" + name + "': " + e.what()});
            return Json::array();
        }
        // The first object is the one that takes the children, so it has to exist and be an
        // object.
        if (!objects.is_array() || objects.empty() || !objects[0].is_object()) {
            faults_.push_back({path, key, "piece '" + name + "' made no object"});
            return Json::array();
        }
        // Placed children follow those the piece's own template gives its first object. Their
        // paths are built from the placement's name.
        if (placement.contains("children")) {
            Json kids = expandList(placement["children"], path, key + ".children");
            Json& root = objects[0];
            if (!root.contains("children")) root["children"] = Json::array();
            for (auto& k : kids) root["children"].push_back(std::move(k));
        }
        return objects;
    }

    // Resolves a name from the innermost loop outwards, then the fields, then the lets, and last
    // the built-in "path", so a field called "path" hides the built-in one. Field values come back
    // as they stand, without substitution; only lets are evaluated. Nullopt means the name is
    // unknown.
    std::optional<Json> lookup(const std::string& n, Scope& s) {
        for (auto it = s.loops.rbegin(); it != s.loops.rend(); ++it)
            if (it->first == n) return it->second;
        if (s.fields->contains(n)) return (*s.fields)[n];
        if (s.lets->contains(n)) {
            auto done = s.letValues.find(n);
            if (done != s.letValues.end()) return done->second;
            // A name already in the set is still being worked out further up the call stack: if a
            // uses b and b uses a, the second request for a ends here instead of recursing without
            // end.
            if (!s.evaluating.insert(n).second) throw ExpressionError("'" + n + "' is defined by itself");
            Json v = substitute((*s.lets)[n], s);
            s.evaluating.erase(n);
            // The result is kept for the rest of this placement, so a let used in several places
            // is evaluated once.
            return s.letValues[n] = v;
        }
        if (n == "path") return s.path;
        return std::nullopt;
    }

    // The returned function refers to `s` and to this object, so it is for use during the call it
    // is passed to and must not be stored.
    NameLookup names(Scope& s) {
        return [this, &s](const std::string& n) { return lookup(n, s); };
    }

    // Gives a template string its value: after a leading "=" the rest is an expression whose
    // result may be other than text, a string containing "{" is formatted, and other text is
    // returned unchanged.
    Json value(const std::string& text, Scope& s) {
        if (!text.empty() && text[0] == '=') {
            std::string expr = text.substr(1);
            // "=drives(name)": the component a placed piece's gestures drive
            if (expr.rfind("drives(", 0) == 0 && expr.back() == ')') {
                // Cuts off the 7 characters of "drives(" and the closing bracket: "drives(name)"
                // has 12 characters, so 4 are left, "name". That is itself an expression, so a
                // field can hold the path of the piece to look up.
                Json n = evaluateExpression(expr.substr(7, expr.size() - 8), names(s));
                if (!n.is_string()) throw ExpressionError("drives() takes the name of a placed piece");
                auto it = drives_.find(n.get<std::string>());
                if (it == drives_.end()) throw ExpressionError("no placed piece '" + n.get<std::string>() + "' drives a mechanism");
                return it->second;
            }
            return evaluateExpression(expr, names(s));
        }
        if (text.find('{') != std::string::npos) return formatText(text, names(s));
        return text;
    }

    // Rebuilds a template node with its strings evaluated and its "repeat" and "when" forms
    // resolved. Those forms are recognised only as list elements or, for "when", as the value of
    // an object's key. Keys are copied without substitution, and numbers, booleans and nulls pass
    // through.
    Json substitute(const Json& node, Scope& s) {
        if (node.is_string()) return value(node.get<std::string>(), s);
        if (node.is_array()) {
            Json out = Json::array();
            for (auto& e : node) {
                if (e.is_object() && e.contains("repeat")) {
                    Json count = substitute(e["repeat"], s);
                    if (!count.is_number() || count.get<double>() < 0)
                        throw ExpressionError("repeat needs a count, got " + count.dump());
                    std::string var = e.value("as", std::string("i"));
                    // The small addition absorbs rounding: 0.3 / 0.1 comes out just below 3 and
                    // still gives 3 rounds, while 2.5 gives 2. A count of 0 adds nothing.
                    long long n = static_cast<long long>(std::floor(count.get<double>() + 1e-9));
                    for (long long i = 0; i < n; ++i) {
                        // The loop variable counts from 0 and is visible only while this element
                        // is built. Nested loops stack up, and the inner one wins if both use the
                        // same name.
                        s.loops.push_back({var, Json(i)});
                        Json item = substitute(e["each"], s);
                        s.loops.pop_back();
                        out.push_back(std::move(item));
                    }
                } else if (e.is_object() && e.contains("when")) {
                    Json cond = substitute(e["when"], s);
                    const char* branch = truthy(cond) ? "then" : "else";
                    // Without the chosen branch the element is left out altogether, rather than
                    // becoming a null in the list.
                    if (!e.contains(branch)) continue;
                    Json item = substitute(e[branch], s);
                    // A branch written as a list is spliced in, so one condition can add several
                    // elements. A branch written as an expression that yields a list, such as
                    // "=points", goes in as a single element.
                    if (item.is_array() && e[branch].is_array())
                        for (auto& x : item) out.push_back(std::move(x));
                    else
                        out.push_back(std::move(item));
                } else {
                    out.push_back(substitute(e, s));
                }
            }
            return out;
        }
        if (node.is_object()) {
            Json out = Json::object();
            for (auto& item : node.items()) {
                const Json& v = item.value();
                // Asking for "then" or "else" and at most three keys keeps ordinary data that
                // happens to have a "when" key from being taken for a condition.
                if (v.is_object() && v.contains("when") && (v.contains("then") || v.contains("else")) && v.size() <= 3) {
                    const char* branch = truthy(substitute(v["when"], s)) ? "then" : "else";
                    // If the chosen branch is missing the key itself is left out, so whoever reads
                    // the object sees an absent field and not a null.
                    if (v.contains(branch)) out[item.key()] = substitute(v[branch], s);
                    continue;
                }
                out[item.key()] = substitute(v, s);
            }
            return out;
        }
        return node;
    }

    // Zero, null, false and the empty string count as false. Lists and objects are true even when
    // empty, and so is the text "false".
    static bool truthy(const Json& v) {
        if (v.is_boolean()) return v.get<bool>();
        if (v.is_number()) return v.get<double>() != 0;
        if (v.is_null()) return false;
        if (v.is_string()) return !v.get<std::string>().empty();
        return true;
    }

    Pieces pieces_;
    std::vector<Fault>& faults_;
    std::map<std::string, Json> drives_;
    std::vector<PlacedMechanism> order_;
    int toys_ = 0;
};

// Hint entries in seconds become the callback list and its delays in milliseconds.
void expandHint(const Json& hint, const std::string& hand, const std::map<std::string, Json>& drives,
                Json& functions, Json& delays, std::vector<Fault>& faults) {
    // Both lists are set before any early return, so a level without hints still gets two empty
    // lists for its frame. They run in parallel: delays[i] belongs to functions[i].
    functions = Json::array();
    delays = Json::array();
    if (hint.is_null()) return;
    if (!hint.is_array()) {
        faults.push_back({"", "hint", "expected a list of steps"});
        return;
    }
    const Json handTarget = {{"path", hand}, {"type", "HintIndicatorController"}};
    for (size_t i = 0; i < hint.size(); ++i) {
        const Json& step = hint[i];
        std::string key = "hint[" + std::to_string(i) + "]";
        if (!step.is_object() || !step.contains("at") || !step["at"].is_number() || step["at"].get<double>() < 0) {
            faults.push_back({"", key, "expected {\"at\": seconds, ...}"});
            continue;
        }
        for (auto& item : step.items())
            if (!kHintKeys.count(item.key())) faults.push_back({"", key + "." + item.key(), "unknown key of a hint step"});
        // The delay is the step's own time, not the gap since the step before, and steps stay in
        // the order written. An "at" of 1.25 becomes 1250.
        Json ms = static_cast<long long>(std::llround(step["at"].get<double>() * 1000.0));
        // The only place that adds to the lists, which keeps them the same length. A step that
        // makes several calls gives each the same delay.
        auto add = [&](Json entry) {
            functions.push_back(std::move(entry));
            delays.push_back(ms);
        };
        if (step.contains("hand")) {
            const Json& h = step["hand"];
            if (h == "hide") {
                add({{"target", handTarget}, {"operation", "Hide"}});
            } else if (h.is_array() && (h.size() == 2 || h.size() == 3) && step.contains("gesture") &&
                       step["gesture"].is_string()) {
                // A missing third coordinate becomes 0, so [3, 4] is sent as [3, 4, 0]. The
                // position is passed as one argument, hence the list within a list in "args".
                Json at = {h[0], h[1], h.size() == 3 ? h[2] : Json(0)};
                // The move is listed ahead of the gesture, which shares its delay. In a step with
                // both "hand" and "run", the hand's calls come first.
                add({{"target", handTarget}, {"operation", "SetPosition"}, {"args", Json::array({at})}});
                add({{"target", handTarget}, {"operation", step["gesture"]}});
            } else {
                faults.push_back({"", key + ".hand", "expected \"hide\", or [x, y] with a \"gesture\""});
            }
        }
        if (step.contains("run")) {
            if (!step["run"].is_string() || !step.contains("do") || !step["do"].is_string()) {
                faults.push_back({"", key, "expected \"run\": piece name and \"do\": operation"});
                continue;
            }
            // Found by the full path that survey recorded, so the piece may stand anywhere in
            // "pieces", even after others that refer to it. Pieces under "ui" are not surveyed and
            // cannot be named here.
            auto it = drives.find(step["run"].get<std::string>());
            if (it == drives.end()) {
                faults.push_back({"", key + ".run", "no placed piece '" + step["run"].get<std::string>() +
                                                        "' drives a mechanism"});
                continue;
            }
            Json entry = {{"target", it->second}, {"operation", step["do"]}};
            if (step.contains("args")) {
                if (!step["args"].is_array()) {
                    faults.push_back({"", key + ".args", "expected a list of arguments"});
                    continue;
                }
                entry["args"] = step["args"];
            }
            add(std::move(entry));
        }
        if (!step.contains("hand") && !step.contains("run"))
            faults.push_back({"", key, "a step moves the \"hand\" or makes a piece \"run\""});
    }
}

}  // namespace

// Returns the scene document, or a null value after appending the faults to `out`, each with
// `file` as its file name.
Json expandLevelFile(const Content& content, const Json& level, const std::string& file,
                     std::vector<ContentFault>& out) {
    std::vector<Fault> faults;
    if (!level.is_object()) {
        out.push_back({file, "", "", "expected a level description {\"number\": ..., \"pieces\": [...]}"});
        return nullptr;
    }
    for (auto& item : level.items())
        if (!kLevelKeys.count(item.key())) faults.push_back({"", item.key(), "unknown key of a level file"});
    for (const char* required : {"number", "theme", "time", "timer", "pieces"})
        if (!level.contains(required)) faults.push_back({"", required, "missing"});
    // Must stop here: the code below reads the required keys from a const value with operator[],
    // which nlohmann/json allows only for keys that exist.
    if (!faults.empty()) {
        for (auto& f : faults) out.push_back({file, f.path, f.field, f.message});
        return nullptr;
    }

    Expander ex(content, faults);
    Json pieces = level["pieces"];
    // Has to run before the hints and the pieces are expanded, as both look up what it records.
    ex.survey(pieces, "");
    Json functions, delays;
    expandHint(level.value("hint", Json()), level.value("hintHand", std::string("HintHand")), ex.drives(), functions,
               delays, faults);

    // A "toys" number in the level overrides the count of surveyed pieces whose role is "toy".
    // "camera" is passed on only when given, so that otherwise the default in the LevelFrame piece
    // applies.
    Json frame = {{"number", level["number"]},
                  {"toys", level.value("toys", Json(ex.toys()))},
                  {"time", level["time"]},
                  {"theme", level["theme"]},
                  {"hintFunctions", functions},
                  {"hintDelays", delays}};
    if (level.contains("camera")) frame["camera"] = level["camera"];
    // The frame's objects come first, then the placed pieces in file order, then the screen. A
    // failed piece leaves an empty list here, and the work goes on only to collect further faults.
    Json objects = ex.expandPiece("LevelFrame", frame, "", "level");
    for (auto& o : ex.expandList(pieces, "", "pieces")) objects.push_back(std::move(o));
    // The "ui" pieces are expanded first, with paths under "UI", and handed to the LevelScreen
    // piece as the value of its "captions" field.
    Json screen = {{"timer", level["timer"]}, {"captions", ex.expandList(level.value("ui", Json::array()), "UI", "ui")}};
    for (auto& o : ex.expandPiece("LevelScreen", screen, "", "ui")) objects.push_back(std::move(o));

    if (!faults.empty()) {
        for (auto& f : faults) out.push_back({file, f.path, f.field, f.message});
        return nullptr;
    }
    return Json{{"objects", std::move(objects)}};
}

// Runs only the first pass, so it also works on a level whose expansion would fail, leaving out
// placements it cannot read. The order is that of the file, with a parent ahead of its children.
std::vector<PlacedMechanism> placedMechanisms(const Content& content, const Json& level) {
    std::vector<Fault> faults;
    Expander ex(content, faults);
    if (level.is_object() && level.contains("pieces")) ex.survey(level["pieces"], "");
    return ex.mechanisms();
}

namespace {

// Writes a value on one line with a space after each comma and colon, as in {"piece": "Rope",
// "at": [1, 2]}. Keys go through jsonText as well, so quotes in them are escaped.
std::string compact(const Json& v) {
    if (v.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + compact(v[i]);
        return out + "]";
    }
    if (v.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto& item : v.items()) {
            out += (first ? "" : ", ") + jsonText(Json(item.key())) + ": " + compact(item.value());
            first = false;
        }
        return out + "}";
    }
    return jsonText(v);
}

}  // namespace

// Puts each top-level key on its own line, in the order the level holds them, which suits a file
// edited by hand.
std::string levelFileText(const Json& level) {
    std::string out = "{\n";
    size_t n = 0;
    for (auto& item : level.items()) {
        const Json& v = item.value();
        out += "  " + jsonText(Json(item.key())) + ": ";
        // Only the first element decides the layout: a list starting with an object, such as
        // "pieces", gets one line per element, while a list of numbers stays on its key's line.
        if (v.is_array() && !v.empty() && v[0].is_object()) {
            out += "[\n";
            for (size_t i = 0; i < v.size(); ++i) out += "    " + compact(v[i]) + (i + 1 < v.size() ? ",\n" : "\n");
            out += "  ]";
        } else {
            out += compact(v);
        }
        out += ++n < level.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

}  // namespace quillo
