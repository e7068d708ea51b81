/*
 * Evaluates short text expressions to JSON values and fills the "{...}" parts of texts with their
 * results. The parser descends by precedence: each level calls the next tighter one, from orExpr()
 * down to primary(), and computes its value while reading, with no tree in between. All levels
 * share one cursor, pos_, which only moves forward. Names are resolved by the caller's lookup, and
 * faults found on the way are thrown as ExpressionError with the whole expression quoted.
 */
#include "core/piece_expression.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace quillo {

namespace {

// Being noreturn lets functions such as truth() and call() end in it without returning a value.
[[noreturn]] void fail(const std::string& text, const std::string& why) {
    throw ExpressionError("in '" + text + "': " + why);
}

double number(const Json& v, const std::string& text) {
    if (!v.is_number()) fail(text, "expected a number, got " + v.dump());
    return v.get<double>();
}

// An empty list passes as a vector, since no element fails the test.
bool isVector(const Json& v) {
    if (!v.is_array()) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    return true;
}

// Whole results stay whole in the scene ("count": 3, not 3.0).
Json numberJson(double v) {
    // Below 1e15 a double still holds whole numbers exactly and the cast fits a long long. So 6 /
    // 2 is stored as 3, while 7 / 2 stays 3.5.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return Json(static_cast<long long>(v));
    return Json(v);
}

// A number combines with each element of a vector, and two vectors combine pairwise, so * on
// vectors is not a dot product. Operand order is kept: 1 - [1, 2] gives [0, -1]. Texts and
// booleans are refused, so + does not join texts.
template <class Op>
Json arithmetic(const Json& a, const Json& b, Op op, const std::string& text) {
    if (a.is_number() && b.is_number()) return numberJson(op(a.get<double>(), b.get<double>()));
    if (isVector(a) && b.is_number()) {
        Json out = Json::array();
        for (auto& e : a) out.push_back(numberJson(op(e.get<double>(), b.get<double>())));
        return out;
    }
    if (a.is_number() && isVector(b)) {
        Json out = Json::array();
        for (auto& e : b) out.push_back(numberJson(op(a.get<double>(), e.get<double>())));
        return out;
    }
    if (isVector(a) && isVector(b)) {
        if (a.size() != b.size()) fail(text, "vectors of different lengths");
        Json out = Json::array();
        for (size_t i = 0; i < a.size(); ++i) out.push_back(numberJson(op(a[i].get<double>(), b[i].get<double>())));
        return out;
    }
    fail(text, "cannot combine " + a.dump() + " and " + b.dump());
}

double roundTo(double v, int digits) {
    // Rounding 0.25 to 1 digit scales it to 2.5, rounds that to 2 and returns 0.2. Negative digits
    // round to tens and up: 25 with -1 gives 20.
    double scale = std::pow(10.0, digits);
    return std::nearbyint(v * scale) / scale;  // halves to even, as the old generators did
}

class Parser {
public:
    Parser(const std::string& text, const NameLookup& names) : text_(text), names_(names) {}

    Json parseAll() {
        Json v = orExpr();
        skip();
        // Anything left after a complete expression is a fault. This also catches chained
        // comparisons: "1 < 2 < 3" stops after the first one, leaving "< 3".
        if (pos_ != text_.size()) fail(text_, "unexpected '" + text_.substr(pos_) + "'");
        return v;
    }

private:
    void skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Consumes the token if it comes next after any blanks. On a mismatch only the blanks are
    // gone, so callers can try one token after another. It matches a bare prefix, so "<" would
    // also match the start of "<=".
    bool eat(const char* token) {
        skip();
        size_t n = std::char_traits<char>::length(token);
        if (text_.compare(pos_, n, token) != 0) return false;
        pos_ += n;
        return true;
    }
    void expect(const char* token) {
        if (!eat(token)) fail(text_, std::string("expected '") + token + "'");
    }

    Json orExpr() {
        Json v = andExpr();
        while (eat("||")) {
            // The right side is evaluated even when v already decides the result, because parsing
            // it is what moves the cursor on. An unknown name there is therefore a fault in either
            // case; andExpr() behaves the same.
            Json r = andExpr();
            v = truth(v) || truth(r);
        }
        return v;
    }
    Json andExpr() {
        Json v = compare();
        while (eat("&&")) {
            Json r = compare();
            v = truth(v) && truth(r);
        }
        return v;
    }
    // Numbers count as true unless zero; texts, lists, records and null are faults rather than
    // false.
    bool truth(const Json& v) {
        if (v.is_boolean()) return v.get<bool>();
        if (v.is_number()) return v.get<double>() != 0;
        fail(text_, "expected true or false, got " + v.dump());
    }
    Json compare() {
        Json a = sum();
        // The two-character operators come first: if "<" were tried before "<=", it would match
        // and leave "=" for sum() to fail on.
        for (const char* op : {"==", "!=", "<=", ">=", "<", ">"}) {
            if (!eat(op)) continue;
            Json b = sum();
            std::string o = op;
            // Equality accepts values of any kind, and different kinds are simply unequal; the
            // ordering operators below insist on numbers.
            if (o == "==") return a == b || (a.is_number() && b.is_number() && a.get<double>() == b.get<double>());
            if (o == "!=") return !(a == b || (a.is_number() && b.is_number() && a.get<double>() == b.get<double>()));
            double x = number(a, text_), y = number(b, text_);
            if (o == "<=") return x <= y;
            if (o == ">=") return x >= y;
            if (o == "<") return x < y;
            return x > y;
        }
        return a;
    }
    Json sum() {
        Json v = product();
        // Looping instead of recursing makes the operators group from the left: 10 - 4 - 3 is 3,
        // not 9.
        for (;;) {
            if (eat("+")) v = arithmetic(v, product(), [](double a, double b) { return a + b; }, text_);
            else if (eat("-")) v = arithmetic(v, product(), [](double a, double b) { return a - b; }, text_);
            else return v;
        }
    }
    Json product() {
        Json v = unary();
        for (;;) {
            if (eat("*")) v = arithmetic(v, unary(), [](double a, double b) { return a * b; }, text_);
            else if (eat("/")) {
                Json d = unary();
                v = arithmetic(v, d, [this](double a, double b) {
                    // Tested inside the operation so that it covers each element: [4, 2] / [2, 0]
                    // fails at the second pair.
                    if (b == 0) fail(text_, "division by zero");
                    return a / b;
                }, text_);
            } else return v;
        }
    }
    Json unary() {
        // Negation is 0 - x, so it works on vectors as well. The operand includes its postfixes:
        // -at.x negates the component, not the whole vector.
        if (eat("-")) return arithmetic(Json(0), unary(), [](double a, double b) { return a - b; }, text_);
        if (eat("!")) return !truth(unary());
        return postfix();
    }
    Json postfix() {
        Json v = primary();
        for (;;) {
            skip();
            // A dot before a digit is not a member access; it is left unread for the levels above.
            if (pos_ + 1 < text_.size() && text_[pos_] == '.' && !std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]))) {
                ++pos_;
                std::string axis = word();
                if (v.is_object()) {  // a record: {"size": 4.8, ...}.size
                    if (!v.contains(axis)) fail(text_, "no member '" + axis + "' in " + v.dump());
                    // The member is copied out first, as it lives inside the value being replaced.
                    v = Json(v[axis]);
                    continue;
                }
                size_t i = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : 99;
                if (i == 99) fail(text_, "unknown component '." + axis + "'");
                v = element(v, i);
            } else if (eat("[")) {
                Json index = orExpr();
                expect("]");
                if (index.is_string()) {  // a table: {"platform": 2.0, ...}[look]
                    if (!v.is_object() || !v.contains(index.get<std::string>()))
                        fail(text_, "no entry '" + index.get<std::string>() + "' in " + v.dump());
                    v = Json(v[index.get<std::string>()]);
                    continue;
                }
                // A fractional index is cut to a whole one, so 1.9 takes element 1. The sign is
                // tested before the cast, because a negative double cannot be converted to size_t.
                double i = number(index, text_);
                if (i < 0) fail(text_, "negative index");
                v = element(v, static_cast<size_t>(i));
            } else {
                return v;
            }
        }
    }
    Json element(const Json& v, size_t i) {
        if (!v.is_array()) fail(text_, "cannot take an element of " + v.dump());
        if (i >= v.size()) {
            if (i == 2 && v.size() == 2) return Json(0);  // a 2D point has depth 0
            fail(text_, "index " + std::to_string(i) + " beyond " + v.dump());
        }
        return v[i];
    }
    // Returns an empty string when no word character is at the cursor; primary() relies on that to
    // report a stray symbol. Leading blanks are not skipped here.
    std::string word() {
        size_t start = pos_;
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }
    Json primary() {
        skip();
        if (pos_ >= text_.size()) fail(text_, "unexpected end");
        char c = text_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            size_t used = 0;
            // stod takes the longest number it can, exponent included, and reports its length in
            // used: for "1.5*2" the cursor moves by 3. A lone "." makes it throw, which
            // evaluateExpression() turns into an ExpressionError.
            double v = std::stod(text_.substr(pos_), &used);
            pos_ += used;
            return numberJson(v);
        }
        if (c == '\'') {
            // There are no escapes: the text ends at the next quote and so cannot contain one.
            size_t end = text_.find('\'', pos_ + 1);
            if (end == std::string::npos) fail(text_, "unterminated text");
            std::string s = text_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            return s;
        }
        if (eat("(")) {
            Json v = orExpr();
            expect(")");
            return v;
        }
        if (eat("[")) {
            Json list = Json::array();
            // The empty list needs its own test, since orExpr() would fail on "]". Elements can be
            // values of any kind, nested lists included.
            if (!eat("]")) {
                do list.push_back(orExpr());
                while (eat(","));
                expect("]");
            }
            return list;
        }
        std::string name = word();
        if (name.empty()) fail(text_, std::string("unexpected '") + c + "'");
        // These two words, and any name followed by "(", are settled before names_ is asked, so a
        // lookup cannot redefine them.
        if (name == "true") return true;
        if (name == "false") return false;
        if (eat("(")) {
            std::vector<Json> args;
            if (!eat(")")) {
                do args.push_back(orExpr());
                while (eat(","));
                expect(")");
            }
            return call(name, args);
        }
        auto v = names_(name);
        if (!v) fail(text_, "unknown name '" + name + "'");
        return *v;
    }
    Json call(const std::string& f, const std::vector<Json>& a) {
        auto arity = [&](size_t lo, size_t hi) {
            if (a.size() < lo || a.size() > hi) fail(text_, f + "() takes " + std::to_string(lo) + " argument(s)");
        };
        // Indexes without a bounds check, so the number of arguments must be verified first.
        auto num = [&](size_t i) { return number(a[i], text_); };
        if (f == "floor" || f == "ceil" || f == "abs" || f == "sqrt" || f == "int" || f == "sin" || f == "cos") {
            arity(1, 1);
            double x = num(0);
            // Angles are in degrees. int drops the fraction towards zero, so int(-1.5) is -1 where
            // floor(-1.5) is -2.
            double r = f == "floor" ? std::floor(x) : f == "ceil" ? std::ceil(x) : f == "abs" ? std::fabs(x)
                     : f == "sqrt" ? std::sqrt(x) : f == "int" ? std::trunc(x)
                     : f == "sin" ? std::sin(x * M_PI / 180) : std::cos(x * M_PI / 180);
            return numberJson(r);
        }
        if (f == "round") {
            arity(1, 2);
            int digits = a.size() == 2 ? static_cast<int>(num(1)) : 0;
            // A list is rounded element by element: round([1.26, 2.5], 1) gives [1.3, 2.5].
            if (a[0].is_array()) {
                Json out = Json::array();
                for (auto& e : a[0]) out.push_back(numberJson(roundTo(number(e, text_), digits)));
                return out;
            }
            return numberJson(roundTo(num(0), digits));
        }
        if (f == "min" || f == "max") {
            if (a.empty()) fail(text_, f + "() needs arguments");
            double r = num(0);
            for (size_t i = 1; i < a.size(); ++i) r = f == "min" ? std::min(r, num(i)) : std::max(r, num(i));
            return numberJson(r);
        }
        if (f == "len") {
            arity(1, 1);
            if (!a[0].is_array()) fail(text_, "len() of " + a[0].dump());
            return static_cast<long long>(a[0].size());
        }
        if (f == "length") {  // of a vector
            arity(1, 1);
            double s = 0;
            // Sums the squares: [3, 4] gives 25, whose root is 5.
            for (auto& e : a[0]) s += number(e, text_) * number(e, text_);
            return numberJson(std::sqrt(s));
        }
        fail(text_, "unknown function '" + f + "'");
    }

    // Held by reference, not copied: the text and the lookup must outlive the parser.
    const std::string& text_;
    const NameLookup& names_;
    size_t pos_ = 0;
};

}  // namespace

Json evaluateExpression(const std::string& text, const NameLookup& names) {
    // std::stod reports faults with standard exceptions; they are translated here so that callers
    // see the same error type as for other faults.
    try {
        return Parser(text, names).parseAll();
    } catch (const std::invalid_argument&) {
        throw ExpressionError("in '" + text + "': bad number");
    } catch (const std::out_of_range&) {
        throw ExpressionError("in '" + text + "': number out of range");
    }
}

std::string numberText(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    char buf[32];
    // %g keeps six significant digits, so 3.14159265 is written as 3.14159.
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

// Copies the text around each pair of braces and evaluates what is between them. The first "}"
// closes the expression, even inside quotes. Inserted values are not scanned again, so braces in
// them stay as they are.
std::string formatText(const std::string& text, const NameLookup& names) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find('{', pos);
        if (open == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        size_t close = text.find('}', open);
        if (close == std::string::npos) throw ExpressionError("in '" + text + "': '{' without '}'");
        out += text.substr(pos, open - pos);
        Json v = evaluateExpression(text.substr(open + 1, close - open - 1), names);
        // Texts go in without quotes; values other than texts and numbers appear as JSON, such as
        // true or [1,2].
        out += v.is_string() ? v.get<std::string>() : v.is_number() ? numberText(v.get<double>()) : v.dump();
        pos = close + 1;
    }
    return out;
}

}  // namespace quillo
