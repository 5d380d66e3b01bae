#include "engine/ui/text_layout.h"

#include <algorithm>
#include <optional>

namespace pb {

namespace {

struct Piece {
    size_t run;
    std::string text;
    float width;
    float height;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
};

class LineBuilder {
public:
    LineBuilder(std::span<const StyledRun> runs, float maxWidth, bool wrap, const Renderer& measure)
        : runs_(runs), maxWidth_(maxWidth), wrap_(wrap), measure_(measure) {
        lines_.emplace_back();
    }

    void word(size_t run, std::string_view text) {
        Vec2 size = measure(run, text);
        Line& line = lines_.back();
        float spaces = pendingWidth();
        if (wrap_ && !line.pieces.empty() && line.width + spaces + size.x > maxWidth_) {
            pending_.clear();
            newLine(run);
        } else {
            for (Piece& p : pending_) add(std::move(p));
            pending_.clear();
        }
        add(Piece{run, std::string(text), size.x, size.y});
    }

    void space(size_t run, std::string_view text) {
        Vec2 size = measure(run, text);
        pending_.push_back(Piece{run, std::string(text), size.x, size.y});
    }

    void newLine(size_t run) {
        pending_.clear();
        Line& last = lines_.back();
        if (last.pieces.empty()) last.height = measure(run, "A").y;
        lines_.emplace_back();
    }

    std::vector<Line> finish(size_t lastRun) {
        if (lines_.back().pieces.empty()) lines_.back().height = measure(lastRun, "A").y;
        return std::move(lines_);
    }

private:
    Vec2 measure(size_t run, std::string_view text) const {
        const StyledRun& r = runs_[run];
        std::string s(text);
        return r.bold ? measure_.measureBoldText(s, r.pixelSize) : measure_.measureText(s, r.pixelSize);
    }
    float pendingWidth() const {
        float w = 0;
        for (const Piece& p : pending_) w += p.width;
        return w;
    }
    void add(Piece piece) {
        Line& line = lines_.back();
        line.width += piece.width;
        line.height = std::max(line.height, piece.height);
        line.pieces.push_back(std::move(piece));
    }

    std::span<const StyledRun> runs_;
    float maxWidth_;
    bool wrap_;
    const Renderer& measure_;
    std::vector<Line> lines_;
    std::vector<Piece> pending_;
};

}  // namespace

std::optional<TextAlign> textAlignFromName(std::string_view name) {
    if (name == "left") return TextAlign::Left;
    if (name == "center" || name == "centre") return TextAlign::Centre;
    if (name == "right") return TextAlign::Right;
    return std::nullopt;
}

std::optional<TextVAlign> textVAlignFromName(std::string_view name) {
    if (name == "top") return TextVAlign::Top;
    if (name == "middle") return TextVAlign::Middle;
    if (name == "bottom") return TextVAlign::Bottom;
    return std::nullopt;
}

std::vector<PlacedText> layoutText(std::span<const StyledRun> runs, const ScreenRect& box, TextAlign align,
                                   TextVAlign valign, bool wrap, const Renderer& measure) {
    if (runs.empty()) return {};
    LineBuilder builder(runs, box.w, wrap, measure);
    for (size_t r = 0; r < runs.size(); ++r) {
        std::string_view text = runs[r].text;
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                builder.newLine(r);
                ++i;
                continue;
            }
            bool isSpace = text[i] == ' ';
            size_t end = i;
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == isSpace) ++end;
            if (isSpace)
                builder.space(r, text.substr(i, end - i));
            else
                builder.word(r, text.substr(i, end - i));
            i = end;
        }
    }
    std::vector<Line> lines = builder.finish(runs.size() - 1);

    float total = 0;
    for (const Line& line : lines) total += line.height;
    float y = box.y;
    if (valign == TextVAlign::Middle) y += (box.h - total) / 2;
    if (valign == TextVAlign::Bottom) y += box.h - total;

    std::vector<PlacedText> placed;
    for (const Line& line : lines) {
        float x = box.x;
        if (align == TextAlign::Centre) x += (box.w - line.width) / 2;
        if (align == TextAlign::Right) x += box.w - line.width;
        for (size_t i = 0; i < line.pieces.size();) {
            // Neighbouring pieces of one run become one draw.
            const Piece& first = line.pieces[i];
            PlacedText out{first.text,
                           {x, y + line.height - first.height},
                           runs[first.run].pixelSize,
                           runs[first.run].color,
                           runs[first.run].bold};
            float width = first.width;
            size_t j = i + 1;
            for (; j < line.pieces.size() && line.pieces[j].run == first.run; ++j) {
                out.text += line.pieces[j].text;
                width += line.pieces[j].width;
            }
            placed.push_back(std::move(out));
            x += width;
            i = j;
        }
        y += line.height;
    }
    return placed;
}

void drawPlacedText(Renderer& renderer, std::span<const PlacedText> pieces) {
    for (const PlacedText& p : pieces) {
        if (p.bold)
            renderer.drawScreenBoldText(p.text, p.topLeft, p.pixelSize, p.color);
        else
            renderer.drawScreenText(p.text, p.topLeft, p.pixelSize, p.color);
    }
}

}  // namespace pb
