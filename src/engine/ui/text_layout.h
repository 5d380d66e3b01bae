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

// A stretch of text in one style, sizes in screen pixels.
struct StyledRun {
    std::string text;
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

// Lays runs out inside `box`: '\n' breaks a line, and with `wrap` a word that would cross the right
// edge starts a new line (a single word wider than the box overflows rather than being cut). Runs of
// different sizes on one line share their bottom edge.
std::vector<PlacedText> layoutText(std::span<const StyledRun> runs, const ScreenRect& box, TextAlign align,
                                   TextVAlign valign, bool wrap, const Renderer& measure);
void drawPlacedText(Renderer& renderer, std::span<const PlacedText> pieces);

}  // namespace pb
