#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/data/json_reader.h"
#include "engine/data/name_catalogue.h"

namespace pb {

// Plain content values: each returns nothing and says what is wrong in `problem` on a mismatch.
std::optional<bool> readBool(const Json& value, std::string& problem);
std::optional<int> readInt(const Json& value, std::string& problem);      // integers only
std::optional<float> readFloat(const Json& value, std::string& problem);  // integers too; finite
std::optional<std::string> readString(const Json& value, std::string& problem);
std::optional<Vec2> readVec2(const Json& value, std::string& problem);    // [x, y]
std::optional<Color> readColor(const Json& value, std::string& problem);  // "#rrggbb[aa]" or [r, g, b(, a)]

// A name of `kind`, checked against the catalogue.
std::optional<std::string> readName(NameKind kind, const Json& value, const NameCatalogue& names,
                                    std::string& problem);
// A build index, written as the index or, so that a new scene in build.json moves nothing, as
// {"scene": name}; either must be in the build list when the catalogue has one.
std::optional<int> readBuildIndex(const Json& value, const NameCatalogue& names, std::string& problem);

// What a value names, for the two readers below; with no catalogue nothing is checked.
struct Naming {
    NameKind kind = NameKind::None;
    const NameCatalogue* catalogue = nullptr;
};

// A field value of a kind without references (Bool to Color).
std::optional<FieldValue> readPlainValue(FieldKind kind, const Json& value, std::string& problem,
                                         Naming naming = {});
// The argument of a bound call.
std::optional<OpArg> readArgument(ArgKind kind, const Json& value, std::string& problem, Naming naming = {});

}  // namespace pb
