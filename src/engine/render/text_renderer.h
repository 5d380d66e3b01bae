#pragma once

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace pb {

// Screen text in DejaVu Sans (found through fontconfig unless given) with SDL2_ttf. Each line is
// rasterised once in white and kept in a small least-recently-used cache keyed by text, size and
// face; colour comes from tinting, so a label changing colour costs nothing. Without a font it
// logs once and draws nothing.
class TextRenderer {
public:
    static constexpr size_t kCachedRuns = 256;

    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Uses these files instead of asking fontconfig; with no bold file, bold text uses the regular one.
    void setFontPaths(std::filesystem::path regular, std::filesystem::path bold = {});

    void draw(const std::string& text, Vec2 topLeft, float pixelHeight, Color colour, bool bold);
    Vec2 measure(const std::string& text, float pixelHeight, bool bold) const;
    size_t cachedRuns() const { return runs_.size(); }

private:
    struct Run {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    using Font = _TTF_Font;

    Font* font(float pixelHeight, bool bold) const;
    const Run* run(const std::string& line, Font* font, int pixels, bool bold);
    void closeFonts();

    SDL_Renderer* renderer_;
    bool ready_ = false;
    mutable bool searched_ = false;
    mutable bool reportedMissing_ = false;
    mutable std::filesystem::path regular_, bold_;
    mutable std::map<std::pair<int, bool>, Font*> fonts_;  // null where the file would not open
    std::list<std::pair<std::string, Run>> recent_;        // most recently drawn first
    std::unordered_map<std::string, std::list<std::pair<std::string, Run>>::iterator> runs_;
};

}  // namespace pb
