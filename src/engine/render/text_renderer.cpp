/*
 * Draws and measures text of one or more lines with SDL2_ttf. A call first gets a font from
 * font(), which looks for the files on first use and keeps one open font per pixel size and face;
 * draw then asks run() for the texture of each line that is not empty. recent_ owns the textures
 * in order of use and runs_ finds them by key, so the two must change together.
 */
#include "engine/render/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/font_finder.h"

namespace pb {

namespace {

int fontPixels(float pixelHeight) {
    return std::clamp(int(std::lround(pixelHeight)), 4, 512);
}

template <class F>
void forEachLine(const std::string& text, F&& f) {
    // Empty lines are passed on too, and a newline at the end gives one more: "a\n" calls f with
    // "a" and then with "".
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        f(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return;
        start = end + 1;
    }
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    ready_ = TTF_Init() == 0;
    if (!ready_) spdlog::error("text is off: the font library did not start: {}", TTF_GetError());
}

TextRenderer::~TextRenderer() {
    for (auto& [key, run] : recent_) SDL_DestroyTexture(run.texture);
    // Fonts must be closed while the library is still running, so this comes before TTF_Quit.
    closeFonts();
    if (ready_) TTF_Quit();
}

void TextRenderer::closeFonts() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
}

void TextRenderer::setFontPaths(std::filesystem::path regular, std::filesystem::path bold) {
    closeFonts();
    // The cached textures were drawn with the old fonts, and their keys do not name the font file,
    // so they would be found again after the change.
    for (auto& [key, run] : recent_) SDL_DestroyTexture(run.texture);
    recent_.clear();
    runs_.clear();
    regular_ = std::move(regular);
    bold_ = std::move(bold);
    searched_ = true;
    reportedMissing_ = false;
}

TextRenderer::Font* TextRenderer::font(float pixelHeight, bool bold) const {
    if (!ready_) return nullptr;
    if (!searched_) {
        // Set before the search, so a search that finds nothing is not repeated on every call.
        searched_ = true;
        GameFonts found = findGameFonts();
        regular_ = std::move(found.regular);
        bold_ = std::move(found.bold);
    }
    const std::filesystem::path& file = bold && !bold_.empty() ? bold_ : regular_;
    if (file.empty()) {
        if (!reportedMissing_) spdlog::error("text is off: no font file (looked for \"DejaVu Sans\")");
        reportedMissing_ = true;
        return nullptr;
    }
    // Without a bold file the key says regular, so bold and regular text share one open font.
    const auto key = std::make_pair(fontPixels(pixelHeight), bold && !bold_.empty());
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    Font* f = TTF_OpenFont(file.string().c_str(), key.first);
    if (!f && !reportedMissing_) {
        spdlog::error("text is off: cannot open the font {}: {}", file.string(), TTF_GetError());
        reportedMissing_ = true;
    }
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null, so the file is not tried again for this size and face.
    fonts_.emplace(key, f);
    return f;
}

const TextRenderer::Run* TextRenderer::run(const std::string& line, Font* f, int pixels, bool bold) {
    std::string key = line;
    // The zero character keeps the text apart from the size; without it "a1" at 20 pixels and "a"
    // at 120 would share a key.
    key += '\0';
    key += std::to_string(pixels);
    key += bold ? 'b' : 'r';
    if (auto it = runs_.find(key); it != runs_.end()) {
        // splice moves the entry to the front without copying it, so the iterators held in runs_
        // stay valid.
        recent_.splice(recent_.begin(), recent_, it->second);
        return &it->second->second;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    Run run{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!run.texture) return nullptr;
    SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
    if (runs_.size() >= kCachedRuns) {
        SDL_DestroyTexture(recent_.back().second.texture);
        // The key is read from the last list entry, so the map entry has to go before the entry
        // itself is removed.
        runs_.erase(recent_.back().first);
        recent_.pop_back();
    }
    recent_.emplace_front(key, run);
    runs_.emplace(std::move(key), recent_.begin());
    return &recent_.front().second;
}

void TextRenderer::draw(const std::string& text, Vec2 topLeft, float pixelHeight, Color colour, bool bold) {
    Font* f = font(pixelHeight, bold);
    if (!f || text.empty()) return;
    const int pixels = fontPixels(pixelHeight);
    const int skip = TTF_FontLineSkip(f);
    float y = std::round(topLeft.y);
    auto channel = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    forEachLine(text, [&](std::string_view line) {
        if (!line.empty())
            if (const Run* r = run(std::string(line), f, pixels, bold)) {
                SDL_SetTextureColorMod(r->texture, channel(colour.r), channel(colour.g), channel(colour.b));
                SDL_SetTextureAlphaMod(r->texture, channel(colour.a));
                SDL_FRect dst{std::round(topLeft.x), y, float(r->width), float(r->height)};
                SDL_RenderCopyF(renderer_, r->texture, nullptr, &dst);
            }
        // Runs for empty lines as well, so a blank line keeps its height.
        y += float(skip);
    });
}

Vec2 TextRenderer::measure(const std::string& text, float pixelHeight, bool bold) const {
    Font* f = font(pixelHeight, bold);
    // Without a font this is an estimate that lets layout go on: 10 characters at height 20 give
    // 110 by 24. Newlines count as characters and add no height.
    if (!f) return {float(text.size()) * pixelHeight * 0.55f, pixelHeight * 1.2f};
    int widest = 0, lines = 0;
    forEachLine(text, [&](std::string_view line) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        ++lines;
    });
    // The last line adds its full height rather than a line step: three lines with step 24 and
    // height 22 give 2 * 24 + 22 = 70.
    return {float(widest), float((lines - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f))};
}

}  // namespace pb
