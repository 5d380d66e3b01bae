#include "engine/data/value_reader.h"

#include <cmath>
#include <limits>

namespace pb {

namespace {

std::string expected(const char* what, const Json& got) {
    return std::string("expected ") + what + ", got " + describeJson(got);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> parseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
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
    problem = value.dump() + " is out of the range of an int";
    return std::nullopt;
}

std::optional<float> readFloat(const Json& value, std::string& problem) {
    if (!value.is_number()) {
        problem = expected("a number", value);
        return std::nullopt;
    }
    double x = value.get<double>();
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
    auto y = x ? readFloat(value[1], problem) : std::nullopt;
    if (!y) return std::nullopt;
    return Vec2{*x, *y};
}

std::optional<Color> readColor(const Json& value, std::string& problem) {
    if (value.is_string()) {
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

std::optional<FieldValue> readPlainValue(FieldKind kind, const Json& value, std::string& problem) {
    auto wrap = [](auto read) -> std::optional<FieldValue> {
        if (!read) return std::nullopt;
        return FieldValue{*std::move(read)};
    };
    switch (kind) {
        case FieldKind::Bool:
            return wrap(readBool(value, problem));
        case FieldKind::Int:
            return wrap(readInt(value, problem));
        case FieldKind::Float:
            return wrap(readFloat(value, problem));
        case FieldKind::String:
            return wrap(readString(value, problem));
        case FieldKind::Vec2:
            return wrap(readVec2(value, problem));
        case FieldKind::Color:
            return wrap(readColor(value, problem));
        default:
            break;
    }
    problem = std::string("a field holding ") + fieldKindName(kind) + " is not a plain value";
    return std::nullopt;
}

std::optional<OpArg> readArgument(ArgKind kind, const Json& value, std::string& problem) {
    auto wrap = [](auto read) -> std::optional<OpArg> {
        if (!read) return std::nullopt;
        return OpArg{*std::move(read)};
    };
    switch (kind) {
        case ArgKind::None:
            break;
        case ArgKind::Int:
            return wrap(readInt(value, problem));
        case ArgKind::Float:
            return wrap(readFloat(value, problem));
        case ArgKind::String:
            return wrap(readString(value, problem));
        case ArgKind::Bool:
            return wrap(readBool(value, problem));
    }
    problem = "takes no argument";
    return std::nullopt;
}

}  // namespace pb
