/*
 * Parses markup in one left-to-right pass, handing text and tags to a builder that keeps the list
 * of open tags. Each stretch of text takes its style from the tags open at that moment. Whatever
 * fails to parse as a tag goes through as text, so parsing has no error result.
 */
#include "engine/ui/rich_text_markup.h"

#include <cctype>
#include <charconv>

namespace pb {

namespace {

// Counts the characters between the brackets, without the brackets themselves.
constexpr size_t kLongestTag = 24;
constexpr int kLargestSize = 500;

enum class TagKind { Bold, Colour, Size };

struct OpenTag {
    TagKind kind;
    Color color{};
    int size = 0;
};

// Reads two characters unchecked, so the caller must pass exactly two; parseHexColour's length
// test ensures that.
std::optional<int> hexByte(std::string_view two) {
    // from_chars would take a sign as well.
    if (!std::isxdigit(static_cast<unsigned char>(two[0])) ||
        !std::isxdigit(static_cast<unsigned char>(two[1])))
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (error != std::errc{} || end != two.data() + two.size()) return std::nullopt;
    return value;
}

std::optional<Color> parseHexColour(std::string_view s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three rounds and leave alpha at 1; nine give a fourth round for alpha.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        auto byte = hexByte(s.substr(1 + i * 2, 2));
        if (!byte) return std::nullopt;
        channels[i] = float(*byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<int> parseSize(std::string_view s) {
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check rejects trailing characters, so "12px" is no size.
    if (error != std::errc{} || end != s.data() + s.size() || value < 1 || value > kLargestSize)
        return std::nullopt;
    return value;
}

// An opening tag, or empty when `body` (between '<' and '>') is not one.
std::optional<OpenTag> openingTag(std::string_view body) {
    if (body == "b") return OpenTag{TagKind::Bold};
    if (body.starts_with("color=")) {
        if (auto c = parseHexColour(body.substr(6))) return OpenTag{TagKind::Colour, *c};
    } else if (body.starts_with("size=")) {
        if (auto n = parseSize(body.substr(5))) return OpenTag{TagKind::Size, {}, *n};
    }
    return std::nullopt;
}

std::optional<TagKind> closingTag(std::string_view body) {
    if (body == "/b") return TagKind::Bold;
    if (body == "/color") return TagKind::Colour;
    if (body == "/size") return TagKind::Size;
    return std::nullopt;
}

class RunBuilder {
public:
    void text(std::string_view s) {
        RichRun style = currentStyle();
        // Joins text to the previous run when the style is unchanged, so a pair of tags with
        // nothing between them neither splits a run nor leaves an empty one.
        if (runs_.empty() || !sameStyle(runs_.back(), style)) runs_.push_back(std::move(style));
        runs_.back().text += s;
    }
    void open(const OpenTag& tag) { open_.push_back(tag); }
    bool close(TagKind kind) {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->kind == kind) {
                // A reverse iterator's base is one element further on, so stepping first makes
                // erase hit the matched tag. Tags opened after it stay open: in
                // "<b><size=20>x</b>y" the y keeps size 20 but is not bold.
                open_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    std::vector<RichRun> finish() { return std::move(runs_); }

private:
    static bool sameStyle(const RichRun& a, const RichRun& b) {
        return a.bold == b.bold && a.color == b.color && a.size == b.size;
    }
    RichRun currentStyle() const {
        RichRun r;
        // Goes from outermost to innermost, so the last colour or size opened wins.
        for (const OpenTag& t : open_) {
            if (t.kind == TagKind::Bold) r.bold = true;
            if (t.kind == TagKind::Colour) r.color = t.color;
            if (t.kind == TagKind::Size) r.size = t.size;
        }
        return r;
    }
    std::vector<RichRun> runs_;
    std::vector<OpenTag> open_;
};

}  // namespace

std::vector<RichRun> parseRichText(std::string_view markup) {
    RunBuilder out;
    size_t i = 0;
    while (i < markup.size()) {
        size_t lt = markup.find('<', i);
        if (lt != i) {
            size_t end = lt == std::string_view::npos ? markup.size() : lt;
            out.text(markup.substr(i, end - i));
            i = end;
            continue;
        }
        size_t gt = markup.find('>', lt + 1);
        size_t nextLt = markup.find('<', lt + 1);
        // A second '<' before the '>' means the first is plain text. With no further '<', npos is
        // larger than any position and the test passes.
        bool complete = gt != std::string_view::npos && gt - lt - 1 <= kLongestTag && (nextLt > gt);
        if (complete) {
            std::string_view body = markup.substr(lt + 1, gt - lt - 1);
            if (auto tag = openingTag(body)) {
                out.open(*tag);
                i = gt + 1;
                continue;
            }
            // Close changes nothing when no such tag is open, and the tag then falls through to
            // plain text.
            if (auto kind = closingTag(body); kind && out.close(*kind)) {
                i = gt + 1;
                continue;
            }
        }
        // Only the '<' is emitted and scanning resumes right after it, so a real tag later in the
        // same stretch is still found: "a<<b>c" gives "a<" and then a bold "c".
        out.text("<");
        i = lt + 1;
    }
    return out.finish();
}

}  // namespace pb
