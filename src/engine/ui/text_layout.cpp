/*
 * Turns styled runs into placed pieces of text and draws them. layoutText cuts each run into
 * words, stretches of spaces and line breaks and feeds them to a LineBuilder, which measures them
 * and fills the store's lines. Only when all lines are known can a second pass place them, as
 * alignment needs each line's width and the height of the whole. The lists in the store are reused
 * by count rather than cleared, so entries past a count are leftovers of an earlier layout and
 * must not be read.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <optional>

namespace pb {

namespace {

using Piece = TextLayoutStore::Piece;
using Line = TextLayoutStore::Line;

// Writes into the kept pieces and lines of the store, so that their room (and that of their
// strings) serves the next layout too.
void setPiece(Piece& piece, size_t run, std::string_view text, Vec2 size) {
    piece.run = run;
    piece.text.assign(text);
    piece.width = size.x;
    piece.height = size.y;
}

// Hands out the next slot, growing the list only when all are taken. The slot still holds old
// contents, so the caller must overwrite every field.
Piece& nextPiece(std::vector<Piece>& pieces, size_t& count) {
    if (count == pieces.size()) pieces.emplace_back();
    return pieces[count++];
}

class LineBuilder {
public:
    LineBuilder(std::span<const StyledRun> runs, float maxWidth, bool wrap, const Renderer& measure,
                TextLayoutStore& store)
        : runs_(runs), maxWidth_(maxWidth), wrap_(wrap), measure_(measure), store_(store) {
        store_.lineCount = 0;
        store_.pendingCount = 0;
        startLine();
    }

    // Spaces before a word are held back until it is known where the word goes. With a width of
    // 100, a line at 60 and a space of 10, a word of 30 just fits, while one of 35 reaches 105 and
    // wraps, dropping the space. An empty line takes any word, or one wider than the box would
    // wrap for ever onto empty lines.
    void word(size_t run, std::string_view text) {
        Vec2 size = measure(run, text);
        Line& line = lastLine();
        float spaces = pendingWidth();
        if (wrap_ && line.pieceCount > 0 && line.width + spaces + size.x > maxWidth_) {
            store_.pendingCount = 0;
            newLine(run);
        } else {
            for (size_t i = 0; i < store_.pendingCount; ++i) {
                const Piece& p = store_.pending[i];
                add(p.run, p.text, {p.width, p.height});
            }
            store_.pendingCount = 0;
        }
        // add() looks the last line up afresh, since newLine may have grown the list and left
        // `line` dangling.
        add(run, text, size);
    }

    void space(size_t run, std::string_view text) {
        setPiece(nextPiece(store_.pending, store_.pendingCount), run, text, measure(run, text));
    }

    void newLine(size_t run) {
        store_.pendingCount = 0;
        Line& last = lastLine();
        // A blank line has no pieces to give it a height, so it takes that of a letter in the
        // current run. This must come before startLine, which can move the lines in memory.
        if (last.pieceCount == 0) last.height = measure(run, "A").y;
        startLine();
    }

    // Gives height to a last line left empty, as after a closing '\n'. Spaces still pending are
    // never added, so they do not shift centred or right-aligned text.
    void finish(size_t lastRun) {
        if (lastLine().pieceCount == 0) lastLine().height = measure(lastRun, "A").y;
    }

private:
    Line& lastLine() { return store_.lines[store_.lineCount - 1]; }
    void startLine() {
        if (store_.lineCount == store_.lines.size()) store_.lines.emplace_back();
        Line& line = store_.lines[store_.lineCount++];
        line.pieceCount = 0;
        line.width = 0;
        line.height = 0;
    }
    Vec2 measure(size_t run, std::string_view text) {
        const StyledRun& r = runs_[run];
        store_.measured.assign(text);
        return r.bold ? measure_.measureBoldText(store_.measured, r.pixelSize)
                      : measure_.measureText(store_.measured, r.pixelSize);
    }
    float pendingWidth() const {
        float w = 0;
        for (size_t i = 0; i < store_.pendingCount; ++i) w += store_.pending[i].width;
        return w;
    }
    void add(size_t run, std::string_view text, Vec2 size) {
        Line& line = lastLine();
        line.width += size.x;
        line.height = std::max(line.height, size.y);
        setPiece(nextPiece(line.pieces, line.pieceCount), run, text, size);
    }

    std::span<const StyledRun> runs_;
    float maxWidth_;
    bool wrap_;
    const Renderer& measure_;
    TextLayoutStore& store_;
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

void layoutText(std::span<const StyledRun> runs, const ScreenRect& box, TextAlign align, TextVAlign valign,
                bool wrap, const Renderer& measure, TextLayoutStore& store) {
    std::vector<PlacedText>& placed = store.placed;
    // Without this, runs.size() - 1 below would wrap round to a huge index.
    if (runs.empty()) {
        placed.clear();
        return;
    }
    LineBuilder builder(runs, box.w, wrap, measure, store);
    for (size_t r = 0; r < runs.size(); ++r) {
        std::string_view text = runs[r].text;
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                builder.newLine(r);
                ++i;
                continue;
            }
            // Only ' ' counts as a space, so a tab is part of a word. "ab  cd" gives "ab", two
            // spaces as one stretch, then "cd".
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
    builder.finish(runs.size() - 1);
    const std::span<const Line> lines(store.lines.data(), store.lineCount);

    float total = 0;
    for (const Line& line : lines) total += line.height;
    float y = box.y;
    // In a box 100 high, lines totalling 40 start 30 down for the middle and 60 for the bottom.
    // Taller text gets a negative shift and sticks out of the box.
    if (valign == TextVAlign::Middle) y += (box.h - total) / 2;
    if (valign == TextVAlign::Bottom) y += box.h - total;

    size_t placedCount = 0;
    for (const Line& line : lines) {
        float x = box.x;
        if (align == TextAlign::Centre) x += (box.w - line.width) / 2;
        if (align == TextAlign::Right) x += box.w - line.width;
        for (size_t i = 0; i < line.pieceCount;) {
            // Neighbouring pieces of one run become one draw.
            const Piece& first = line.pieces[i];
            if (placedCount == placed.size()) placed.emplace_back();
            PlacedText& out = placed[placedCount++];
            out.text.assign(first.text);
            // Smaller pieces are pushed down to the line's bottom edge: a piece 24 high on a line
            // of 40 starts 16 lower.
            out.topLeft = {x, y + line.height - first.height};
            out.pixelSize = runs[first.run].pixelSize;
            out.color = runs[first.run].color;
            out.bold = runs[first.run].bold;
            float width = first.width;
            size_t j = i + 1;
            for (; j < line.pieceCount && line.pieces[j].run == first.run; ++j) {
                out.text += line.pieces[j].text;
                width += line.pieces[j].width;
            }
            x += width;
            i = j;
        }
        y += line.height;
    }
    // Cuts off pieces left from a longer earlier layout, as the whole list is drawn.
    placed.resize(placedCount);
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
