#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pb {

// At most `maxBytes` of `text` for a message, cut on a character boundary (with "..." when cut), and
// with every byte that is not part of valid UTF-8 written as \xNN: outside input quoted in a log line
// or a report can neither flood it nor make it unwritable as JSON.
std::string textExcerpt(std::string_view text, std::size_t maxBytes = 40);

}  // namespace pb
