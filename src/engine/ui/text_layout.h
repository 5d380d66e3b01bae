#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace pb {

enum class TextAlign { Left, Centre, Right };
enum class TextVAlign { Top, Middle, Bottom };

// "left" / "center" (or "centre") / "right" and "top" / "middle" / "bottom"; empty for anything else.
std::optional<TextAlign> textAlignFromName(std::string_view name);
std::optional<TextVAlign> textVAlignFromName(std::string_view name);

// A stretch of text in one style, sizes in screen pixels; the text is the caller's, viewed for one layout.
struct StyledRun {
    std::string_view text;
    float pixelSize = 18;
    Color color{};
    bool bold = false;
};

// A piece of laid-out text, ready for Renderer::drawScreenText.
struct PlacedText {
    std::string text;
    Vec2 topLeft{};
    float pixelSize = 18;
    Color color{};
    bool bold = false;
};

// The lists a layout fills, kept by a label from one layout to the next: a label whose text changes
// lays out again into the room (and the strings) of the last time instead of fresh lists.
struct TextLayoutStore {
    struct Piece {
        size_t run = 0;
        std::string text;
        float width = 0;
        float height = 0;
    };
    struct Line {
        std::vector<Piece> pieces;  // the first pieceCount are this layout's
        size_t pieceCount = 0;
        float width = 0;
        float height = 0;
    };
    std::vector<Line> lines;  // the first lineCount are this layout's
    size_t lineCount = 0;
    std::vector<Piece> pending;  // spaces waiting for the next word
    size_t pendingCount = 0;
    std::string measured;
    std::vector<PlacedText> placed;  // the result
};

// Lays runs out inside `box`: '\n' breaks a line, and with `wrap` a word that would cross the right
// edge starts a new line (a single word wider than the box overflows rather than being cut). Runs of
// different sizes on one line share their bottom edge. The pieces are left in store.placed.
void layoutText(std::span<const StyledRun> runs, const ScreenRect& box, TextAlign align, TextVAlign valign,
                bool wrap, const Renderer& measure, TextLayoutStore& store);
void drawPlacedText(Renderer& renderer, std::span<const PlacedText> pieces);

}  // namespace pb
