/*
 * Turns JSON values into typed engine values, each reader giving back the value or leaving a
 * message in `problem`. The readers build on each other: vectors and colour arrays go through
 * readFloat for their range check, names through readString and plain build indices through
 * readInt. readPlainValue picks the reader by field kind, and by the naming when there is a
 * catalogue; readArgument maps its argument kind to a field kind and goes through readPlainValue.
 * `problem` is written only on failure, so it means something only when nothing came back.
 */
#include "engine/data/value_reader.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

namespace pb {

namespace {

std::string expected(const char* what, const Json& got) {
    return std::string("expected ") + what + ", got " + describeJson(got);
}

// Gives -1 for anything but a hex digit; parseHexColor relies on that to refuse the text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> parseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Walks the digit pairs after the '#': 7 characters give i = 0 to 2 and leave alpha at 1,
    // while 9 characters fill alpha as well.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = hexDigit(text[i * 2 + 1]), lo = hexDigit(text[i * 2 + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<bool> readBool(const Json& value, std::string& problem) {
    if (value.is_boolean()) return value.get<bool>();
    problem = expected("true or false", value);
    return std::nullopt;
}

std::optional<int> readInt(const Json& value, std::string& problem) {
    // Unsigned has to be tested first, since is_number_integer is true for unsigned values too:
    // read as signed, 18446744073709551615 would wrap to -1 and pass as an int.
    if (value.is_number_unsigned()) {
        auto n = value.get<Json::number_unsigned_t>();
        if (n <= Json::number_unsigned_t(std::numeric_limits<int>::max())) return int(n);
    } else if (value.is_number_integer()) {
        auto n = value.get<Json::number_integer_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return int(n);
    } else {
        problem = expected("an int", value);
        return std::nullopt;
    }
    // Reached from both integer branches when the number does not fit, as with 2147483648.
    problem = value.dump() + " is out of the range of an int";
    return std::nullopt;
}

std::optional<float> readFloat(const Json& value, std::string& problem) {
    if (!value.is_number()) {
        problem = expected("a number", value);
        return std::nullopt;
    }
    double x = value.get<double>();
    // The range is tested on the double, because converting one beyond the float range, such as
    // 1e39, is undefined behaviour.
    if (!std::isfinite(x) || std::fabs(x) > double(std::numeric_limits<float>::max())) {
        problem = value.dump() + " is out of the range of a float";
        return std::nullopt;
    }
    return float(x);
}

std::optional<std::string> readString(const Json& value, std::string& problem) {
    if (value.is_string()) return value.get<std::string>();
    problem = expected("a string", value);
    return std::nullopt;
}

std::optional<Vec2> readVec2(const Json& value, std::string& problem) {
    if (!value.is_array() || value.size() != 2) {
        problem = expected("[x, y]", value);
        return std::nullopt;
    }
    auto x = readFloat(value[0], problem);
    // y is read only once x has succeeded, so `problem` keeps the message about x, and the single
    // test of y below covers both.
    auto y = x ? readFloat(value[1], problem) : std::nullopt;
    if (!y) return std::nullopt;
    return Vec2{*x, *y};
}

std::optional<Color> readColor(const Json& value, std::string& problem) {
    if (value.is_string()) {
        // Text that is no hex colour falls through to the general message at the end, as does an
        // array of the wrong length.
        if (auto c = parseHexColor(value.get_ref<const std::string&>())) return c;
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            auto x = readFloat(value[i], problem);
            if (!x) return std::nullopt;
            if (*x < 0 || *x > 1) {
                problem = "colour channels run from 0 to 1, got " + value[i].dump();
                return std::nullopt;
            }
            channels[i] = *x;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    problem = expected("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", value);
    return std::nullopt;
}

std::optional<std::string> readName(NameKind kind, const Json& value, const NameCatalogue& names,
                                    std::string& problem) {
    auto name = readString(value, problem);
    if (!name) return std::nullopt;
    if (auto wrong = names.problem(kind, *name)) {
        problem = *wrong;
        return std::nullopt;
    }
    return name;
}

std::optional<int> readBuildIndex(const Json& value, const NameCatalogue& names, std::string& problem) {
    // A negative count means the catalogue has no build list: a plain index is then taken
    // unchecked, but a scene name is refused, as nothing can turn it into an index.
    const int count = names.size(NameKind::Scene);
    if (value.is_object()) {
        auto scene = value.find("scene");
        // The object must hold "scene" and nothing else, so a stray or misspelt key is reported
        // rather than ignored.
        if (value.size() != 1 || scene == value.end() || !scene->is_string()) {
            problem = "expected a build index or {\"scene\": name}, got " + describeJson(value);
            return std::nullopt;
        }
        const auto& name = scene->get_ref<const std::string&>();
        if (count < 0) {
            problem = "scene \"" + name + "\" cannot be looked up without a build list";
            return std::nullopt;
        }
        auto wrong = name.empty() ? std::optional<std::string>("a scene name is not empty")
                                  : names.problem(NameKind::Scene, name);
        if (wrong) {
            problem = *wrong;
            return std::nullopt;
        }
        return names.indexOf(NameKind::Scene, name);
    }
    // Caught ahead of readInt so that the message mentions both accepted forms; readInt then has
    // only the int range left to complain about.
    if (!value.is_number_integer()) {
        problem = expected("a build index or {\"scene\": name}", value);
        return std::nullopt;
    }
    auto index = readInt(value, problem);
    // With 5 scenes, 4 passes and 5 is refused. An index readInt refused skips this test and keeps
    // readInt's message.
    if (index && count >= 0 && (*index < 0 || *index >= count)) {
        problem = "build index " + std::to_string(*index) + " is not in build.json, which lists " +
                  std::to_string(count) + " scenes (0 to " + std::to_string(count - 1) + ")";
        return std::nullopt;
    }
    return index;
}

std::optional<FieldValue> readPlainValue(FieldKind kind, const Json& value, std::string& problem,
                                         Naming naming) {
    // Lifts the result of whichever reader ran into a FieldValue; an empty result stays empty,
    // with that reader's message already in `problem`.
    auto wrap = [](auto read) -> std::optional<FieldValue> {
        if (!read) return std::nullopt;
        return FieldValue{*std::move(read)};
    };
    switch (kind) {
        case FieldKind::Bool:
            return wrap(readBool(value, problem));
        case FieldKind::Int:
            // Only scene naming changes how an int is read; with another kind of name the int
            // stays a plain number.
            if (naming.catalogue && naming.kind == NameKind::Scene)
                return wrap(readBuildIndex(value, *naming.catalogue, problem));
            return wrap(readInt(value, problem));
        case FieldKind::Float:
            return wrap(readFloat(value, problem));
        case FieldKind::String:
            if (naming.catalogue && naming.kind != NameKind::None)
                return wrap(readName(naming.kind, value, *naming.catalogue, problem));
            return wrap(readString(value, problem));
        case FieldKind::Vec2:
            return wrap(readVec2(value, problem));
        case FieldKind::Color:
            return wrap(readColor(value, problem));
        default:
            break;
    }
    // Reached by the kinds that have no case above.
    problem = std::string("a field holding ") + fieldKindName(kind) + " is not a plain value";
    return std::nullopt;
}

std::optional<OpArg> readArgument(ArgKind kind, const Json& value, std::string& problem, Naming naming) {
    FieldKind as = FieldKind::Int;
    switch (kind) {
        case ArgKind::None:
            problem = "takes no argument";
            return std::nullopt;
        case ArgKind::Int:
            break;
        case ArgKind::Float:
            as = FieldKind::Float;
            break;
        case ArgKind::String:
            as = FieldKind::String;
            break;
        case ArgKind::Bool:
            as = FieldKind::Bool;
            break;
    }
    // The naming is passed on, so an int argument that names a scene may also be written as
    // {"scene": name}.
    auto read = readPlainValue(as, value, problem, naming);
    if (!read) return std::nullopt;
    return std::visit(
        [](auto& v) -> OpArg {
            using V = std::decay_t<decltype(v)>;
            // The visitor must compile for each type a FieldValue can hold, though `as` is only
            // ever one of the four tested here; the empty OpArg is there for the remaining types.
            if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                          std::is_same_v<V, std::string>)
                return OpArg{std::move(v)};
            else
                return OpArg{};
        },
        read->value);
}

}  // namespace pb
