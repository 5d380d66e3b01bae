#include "engine/data/json_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <unordered_set>

#include "engine/data/text_excerpt.h"

namespace pb {

namespace {

struct TextPosition {
    int line = 1;
    int column = 0;  // characters read on the current line: the column of the last one read
};

// Feeds the parser one character at a time and counts lines on the way. The parser reads a token to
// its end before it reports it, so at each report the count is the line where that token ends.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, TextPosition* position) : at_(at), position_(position) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        if (*at_ == '\n') {
            ++position_->line;
            position_->column = 0;
        } else {
            ++position_->column;
        }
        ++at_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& o) const { return at_ == o.at_; }

private:
    const char* at_;
    TextPosition* position_;
};

// nlohmann's own message reads "[json.exception.parse_error.101] parse error at line 3, column 5:
// syntax error ..."; the place is ours to print, the rest is kept.
// The message quotes the token it stopped at, which may be a whole string of the file: it is cut short.
std::string describeParseError(const char* what) {
    constexpr size_t kMaxShown = 160;
    std::string_view text(what);
    auto column = text.find("column ");
    if (column != std::string_view::npos) {
        auto colon = text.find(": ", column);
        if (colon != std::string_view::npos) text.remove_prefix(colon + 2);
    }
    return textExcerpt(text, kMaxShown);
}

// Builds the document from the parser's events and records, in document order, the line of every
// member's key and of every value that is not a member.
class DomBuilder {
public:
    DomBuilder(std::string_view text, const TextPosition& position, int maxDepth, ErrorList& errors)
        : text_(text), position_(position), maxDepth_(maxDepth), errors_(errors) {}

    std::unique_ptr<Json> root = std::make_unique<Json>();
    std::vector<int> lines;

    bool null() { return put(nullptr); }
    bool boolean(bool b) { return put(b); }
    bool number_integer(Json::number_integer_t n) { return put(n, true); }
    bool number_unsigned(Json::number_unsigned_t n) { return put(n, true); }
    bool number_float(Json::number_float_t x, const Json::string_t&) { return put(x, true); }
    bool string(Json::string_t& s) { return put(std::move(s)); }
    bool binary(Json::binary_t& b) { return put(Json::binary(std::move(b))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& name) {
        Open& top = stack_.back();
        if (!top.keys.insert(name).second) {
            errors_.add(position_.line, {}, "key \"" + textExcerpt(name) + "\" appears twice in one object",
                        position_.column);
            return false;
        }
        lines.push_back(position_.line);
        // Straight onto the ordered map's vector: its own insert searches every key and would make a
        // large object quadratic; the set above already rules out repeats.
        auto& members = top.node->get_ref<Json::object_t&>();
        members.emplace_back(std::move(name), nullptr);
        member_ = &members.back().second;
        return true;
    }

    // The parser may have read past the bad token and stepped back; its own count of characters read
    // knows that, the counting iterator does not.
    bool parse_error(std::size_t charactersRead, const std::string&, const Json::exception& ex) {
        std::string_view read = text_.substr(0, std::min(charactersRead, text_.size()));
        const auto lineStart = read.rfind('\n');
        const int line = 1 + int(std::count(read.begin(), read.end(), '\n'));
        const int column =
            int(lineStart == std::string_view::npos ? read.size() : read.size() - lineStart - 1);
        errors_.add(line, {}, describeParseError(ex.what()), column);
        return false;
    }

private:
    struct Open {
        Json* node;
        std::unordered_set<std::string> keys;
    };

    bool inObject() const { return !stack_.empty() && stack_.back().node->is_object(); }

    // Where the next value goes. A member's line was taken at its key; any other value's is taken
    // here. A number is only known to have ended once the character after it was read: when that was
    // a line break, the number sits on the line before.
    Json* slot(bool number) {
        if (inObject()) return member_;
        lines.push_back(number && position_.column == 0 ? position_.line - 1 : position_.line);
        if (stack_.empty()) return root.get();
        auto& items = stack_.back().node->get_ref<Json::array_t&>();
        items.emplace_back();
        return &items.back();
    }

    bool put(Json value, bool number = false) {
        *slot(number) = std::move(value);
        return true;
    }

    bool open(Json container) {
        if (int(stack_.size()) >= maxDepth_) {
            errors_.add(position_.line, {},
                        "nested deeper than the limit of " + std::to_string(maxDepth_) + " levels",
                        position_.column);
            return false;
        }
        Json* node = slot(false);
        *node = std::move(container);
        stack_.push_back({node, {}});
        return true;
    }

    bool close() {
        stack_.pop_back();
        return true;
    }

    std::string_view text_;
    const TextPosition& position_;
    int maxDepth_;
    ErrorList& errors_;
    std::vector<Open> stack_;
    Json* member_ = nullptr;
};

// Pairs the recorded lines with the nodes, walking the finished tree in the order the events came.
void assignLines(const Json& node, const std::vector<int>& lines, size_t& next,
                 std::vector<std::pair<const Json*, int>>& table) {
    table.emplace_back(&node, lines[next++]);
    if (node.is_object()) {
        for (const auto& kv : node.get_ref<const Json::object_t&>())
            assignLines(kv.second, lines, next, table);
    } else if (node.is_array()) {
        for (const auto& item : node.get_ref<const Json::array_t&>()) assignLines(item, lines, next, table);
    }
}

std::string formatBytes(uintmax_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string describeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return "the string \"" + textExcerpt(value.get_ref<const std::string&>()) + "\"";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        default:
            return "a value of an unexpected kind";
    }
}

int JsonDocument::line(const Json& node) const {
    auto it = std::lower_bound(lines_.begin(), lines_.end(), &node, [](const auto& entry, const Json* key) {
        return std::less<const Json*>()(entry.first, key);
    });
    return it != lines_.end() && it->first == &node ? it->second : 0;
}

void JsonDocument::replaceString(const Json& node, Json value) {
    const int at = line(node);
    // The document owns the node; a string has nothing under it whose line would go stale.
    Json& target = const_cast<Json&>(node);
    target = std::move(value);
    std::function<void(const Json&)> place = [&](const Json& inner) {
        for (const Json& element : inner) {
            lines_.emplace_back(&element, at);
            if (element.is_structured()) place(element);
        }
    };
    if (target.is_structured()) place(target);
    std::sort(lines_.begin(), lines_.end(),
              [](const auto& a, const auto& b) { return std::less<const Json*>()(a.first, b.first); });
}

std::optional<JsonDocument> parseJson(std::string_view text, const JsonLimits& limits, ErrorList& errors) {
    TextPosition position;
    DomBuilder builder(text, position, limits.maxDepth, errors);
    CountingIterator first(text.data(), &position), last(text.data() + text.size(), &position);
    if (!Json::sax_parse(first, last, &builder)) return std::nullopt;

    JsonDocument doc;
    size_t next = 0;
    doc.lines_.reserve(builder.lines.size());
    assignLines(*builder.root, builder.lines, next, doc.lines_);
    std::sort(doc.lines_.begin(), doc.lines_.end(),
              [](const auto& a, const auto& b) { return std::less<const Json*>()(a.first, b.first); });
    doc.root_ = std::move(builder.root);
    return doc;
}

std::optional<std::string> readContentFile(const std::filesystem::path& path, size_t maxBytes,
                                           ErrorList& errors) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        errors.add(0, {}, "file not found");
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        errors.add(0, {}, "not a regular file");
        return std::nullopt;
    }
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes) {
        errors.add(0, {}, "file is " + formatBytes(size) + ", over the limit of " + formatBytes(maxBytes));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.add(0, {}, std::string("cannot read: ") + std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    if (!ec) text.reserve(size_t(size));
    // The limit holds for what is read, too: the file may have grown since it was measured.
    char chunk[16384];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, size_t(in.gcount()));
        if (text.size() > maxBytes) {
            errors.add(0, {}, "file is over the limit of " + formatBytes(maxBytes));
            return std::nullopt;
        }
    }
    if (in.bad()) {
        errors.add(0, {}, "cannot read the file");
        return std::nullopt;
    }
    return text;
}

}  // namespace pb
