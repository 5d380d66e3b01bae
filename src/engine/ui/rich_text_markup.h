#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace pb {

// A stretch of rich text in one style; an unset colour or size means the label's own.
struct RichRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;
    std::optional<int> size;  // reference pixels
    bool operator==(const RichRun&) const = default;
};

// Splits markup into runs. Tags: <b>…</b>, <color=#rrggbb> or <color=#rrggbbaa>…</color>, <size=n>…</size>
// (n from 1 to 500). Tags nest; a closing tag closes the innermost open tag of its kind, and one with
// none open, an unknown tag or a malformed one is kept as plain text, so a stray '<' shows as typed.
// A tag left open runs to the end.
std::vector<RichRun> parseRichText(std::string_view markup);

}  // namespace pb
