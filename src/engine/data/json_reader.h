#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/content_error.h"

namespace pb {

// Content files keep their keys in file order: the order of an object's components is its add order.
using Json = nlohmann::ordered_json;

struct JsonLimits {
    size_t maxBytes = 4 * 1024 * 1024;
    int maxDepth = 64;
};

// A parsed JSON file that remembers where its parts began, so that a problem found later, when the
// values are checked against the component registry, can still name the line.
class JsonDocument {
public:
    const Json& root() const { return *root_; }
    // The line where `node` began (for a member: its key's line); 0 for a node of another document.
    int line(const Json& node) const;
    // Puts `value` in place of `node`, a string of this document; whatever `value` holds is then
    // said to begin on the string's line.
    void replaceString(const Json& node, Json value);

private:
    friend std::optional<JsonDocument> parseJson(std::string_view, const JsonLimits&, ErrorList&);
    // Held by pointer: the line table is keyed by node addresses, which must survive a move.
    std::unique_ptr<Json> root_;
    std::vector<std::pair<const Json*, int>> lines_;  // sorted by address
};

// Parses `text`; on a syntax error, a nesting deeper than the limit or a key given twice in one object,
// adds one error naming the line and column and returns nothing.
std::optional<JsonDocument> parseJson(std::string_view text, const JsonLimits& limits, ErrorList& errors);

// A short account of a value for error messages: `the string "abc"`, `the number 1.5`, `a list`.
std::string describeJson(const Json& value);

// Reads a whole file, refusing one over `maxBytes` without reading it.
std::optional<std::string> readContentFile(const std::filesystem::path& path, size_t maxBytes,
                                           ErrorList& errors);

}  // namespace pb
