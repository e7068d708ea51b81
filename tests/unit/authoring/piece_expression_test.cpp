// The arithmetic of piece templates: what authors of pieces write in "=..." and "{...}".
#include <gtest/gtest.h>

#include "core/piece_expression.h"

namespace quillo {
namespace {

// Stands in for a template's parameters: the evaluator asks it for each name it meets. An empty
// optional means the name is unknown, which the 'lenght' case below depends on.
std::optional<Json> names(const std::string& n) {
    static const Json values = {{"length", 3.5}, {"at", {1.0, -2.0}}, {"i", 3}, {"name", "Belt"},
                                {"widths", {{"platform", 2.0}, {"platform_long", 4.0}}}, {"look", "platform_long"}};
    if (values.contains(n)) return values[n];
    return std::nullopt;
}

// `expected` is Json, so one table can hold numbers, arrays, booleans and text.
struct Case {
    const char* text;
    Json expected;
};

TEST(PieceExpression, Evaluates) {
    const Case cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"length / 0.5 + 1", 8},
        {"round(length / 0.5) + 1", 8},
        {"round(2.5)", 2},               // halves to even, as the generators rounded
        {"round(1.23456, 2)", 1.23},
        {"at + [0, 0.5]", Json::array({1, -1.5})},
        {"at * 2", Json::array({2, -4})},
        {"-at", Json::array({-1, 2})},
        {"at.y", -2.0},
        {"at.z", 0},                     // a 2D point lies at depth 0
        {"[at.x, at.y, 0]", Json::array({1.0, -2.0, 0})},
        {"widths[look]", 4.0},
        {"max(1, round(0.4))", 1},
        {"int(7 / 2)", 3},
        {"len([1, 2, 3])", 3},
        {"name != ''", true},
        {"i == 3 && length > 3", true},
        {"!(i < 2)", true},
        {"'text'", "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Json v = evaluateExpression(c.text, names);
        // Plain numbers may be off by a rounding error and may be whole or fractional; the rest,
        // arrays included, must compare equal as Json.
        if (c.expected.is_number() && v.is_number())
            EXPECT_NEAR(v.get<double>(), c.expected.get<double>(), 1e-12);
        else
            EXPECT_EQ(v, c.expected);
    }
}

// The table above compares by value and cannot tell 7 from 7.0, so the kind is tested here. 3.5 *
// 2 comes out as the integer 7 even though a fraction went in, while 3.5 stays fractional.
TEST(PieceExpression, WholeNumbersStayWhole) {
    EXPECT_TRUE(evaluateExpression("2 * 3", names).is_number_integer());
    EXPECT_TRUE(evaluateExpression("length * 2", names).is_number_integer());
    EXPECT_FALSE(evaluateExpression("length", names).is_number_integer());
}

// Each brace holds a full expression, not just a name: with i = 3, "W{i + 1}" gives "W4". Text
// without braces passes through unchanged.
TEST(PieceExpression, FormatsText) {
    EXPECT_EQ(formatText("W{i}", names), "W3");
    EXPECT_EQ(formatText("{name}/Wheels/W{i + 1}", names), "Belt/Wheels/W4");
    EXPECT_EQ(formatText("Quillo_{length}", names), "Quillo_3.5");
    EXPECT_EQ(formatText("plain", names), "plain");
}

// Each message is a fragment that must occur in the error. 'Belt' in the widths case is the value
// of `name`, so the message quotes the key looked up and not the expression.
TEST(PieceExpression, FaultsSayWhat) {
    const std::pair<const char*, const char*> cases[] = {
        {"lenght * 2", "unknown name 'lenght'"},
        {"1 / 0", "division by zero"},
        {"at + [1, 2, 3]", "different lengths"},
        {"at.w", "unknown component"},
        {"widths[name]", "no entry 'Belt'"},
        {"floor(1, 2)", "takes 1"},
        {"sqr(2)", "unknown function 'sqr'"},
        {"1 +", "unexpected end"},
        {"(1 + 2", "expected ')'"},
        {"name * 2", "cannot combine"},
    };
    for (auto [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            evaluateExpression(text, names);
            // Reached only when nothing was thrown; an expression that quietly evaluates is a
            // failure too.
            ADD_FAILURE() << "no error";
        } catch (const ExpressionError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // An unclosed brace in a text raises the same error type as a bad expression.
    EXPECT_THROW(formatText("W{i", names), ExpressionError);
}

}  // namespace
}  // namespace quillo
