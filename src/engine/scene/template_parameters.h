#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/content_error.h"
#include "engine/data/json_reader.h"

namespace pb {

// A value a template leaves to each of its copies, with the value a copy that gives none gets. That
// value's kind (a number, a string, true or false, a list of so many numbers) is the kind every copy
// must give.
struct TemplateParameter {
    std::string name;
    Json value;
};
using TemplateParameters = std::vector<TemplateParameter>;

// The parameters a template's root declares, as `"parameters": {"size": [36, 22], "tint": "#fff"}`;
// what is wrong with them goes to `errors`, naming the line.
TemplateParameters readTemplateParameters(const JsonDocument& doc, ErrorList& errors);

// Letters, digits and "_", not starting with a digit: what a parameter or a table may be called.
bool isIdentifierName(std::string_view name);

const TemplateParameter* findParameter(const TemplateParameters& parameters, std::string_view name);

// Why `given` cannot stand for the parameter (`expected a list of 2 numbers, got the string "x"`);
// empty when it can.
std::string parameterMismatch(const TemplateParameter& parameter, const Json& given);

// Puts the parameters' values in the template, everywhere but in its "parameters": a string "$size"
// becomes the value of `size`, and a string "=size.x / 2 + 0.5" the number it comes to (numbers,
// parameters that are numbers, `.x` and `.y` of a list of two, + - * / and brackets).
// Inside a longer string, "${name}" stands for a parameter that is a string or a number:
// "weaponSwitching.${select}".
void applyTemplateParameters(JsonDocument& doc, const TemplateParameters& values, ErrorList& errors);

}  // namespace pb
