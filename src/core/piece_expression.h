// The small arithmetic of piece templates: "=length / 0.5 + 1", "=at + [0, 0.3]", "W{i}".
// Values are JSON numbers, booleans, strings and lists of numbers (vectors, element-wise).
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/json.h"

namespace quillo {

struct ExpressionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Looks a name up; nullopt when it is not known.
using NameLookup = std::function<std::optional<Json>(const std::string& name)>;

// Evaluates one expression (without the leading "="). Throws ExpressionError.
Json evaluateExpression(const std::string& text, const NameLookup& names);

// Replaces every "{expression}" inside `text` by its value ("W{i}" -> "W3").
std::string formatText(const std::string& text, const NameLookup& names);

// A number as a piece writes it into text: whole numbers without a point.
std::string numberText(double value);

}  // namespace quillo
