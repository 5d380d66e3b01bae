/*
 * Recipe text goes in as JSON and comes out as a typed recipe, which is then rendered by the
 * effect or the music code. Problems travel as RecipeError: the parser and readers know only the
 * place inside the recipe, and the two functions that are given a path catch the error and put the
 * file in front.
 */
#include "recipe.h"

#include <fstream>
#include <iterator>

namespace pb::sfx {

namespace {

// Recipes are a few kilobytes; a bigger file is not a recipe.
constexpr std::uintmax_t kLargestRecipeBytes = 1024 * 1024;

std::string readFile(const std::filesystem::path& file) {
    std::error_code error;
    // The size is asked for before anything is read, so an oversized file is refused without being
    // loaded.
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) throw RecipeError("cannot read: " + error.message());
    if (size > kLargestRecipeBytes) throw RecipeError("larger than a recipe can be (1 MiB)");
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer directly and don't touch its flags; a failed open
    // sets the fail flag without the end flag, and that is caught here.
    if (!in && !in.eof()) throw RecipeError("cannot read");
    return text;
}

// nlohmann's message without its "[json.exception.parse_error.101] " prefix; it already says where.
std::string parseProblem(const nlohmann::json::exception& error) {
    std::string message = error.what();
    std::size_t end = message.find("] ");
    return end == std::string::npos ? message : message.substr(end + 2);
}

}  // namespace

Recipe parseRecipe(const std::string& text, std::string name) {
    nlohmann::json json;
    // Not only syntax: a number past the double's range is an out_of_range error of its own.
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw RecipeError(parseProblem(error));
    }
    ObjectReader root(json, "");
    std::string type = root.text("type");
    // The text is dropped. Asking for it marks the key as known, so it has to happen before
    // unknown keys are rejected.
    if (root.has("about")) root.text("about");
    if (type == "effect") return {std::move(name), readEffect(root)};
    if (type == "music") return {std::move(name), readMusic(root)};
    failAt(root.placeOf("type"), "unknown value \"" + type + "\" (expected effect or music)");
}

Recipe loadRecipe(const std::filesystem::path& file) {
    try {
        return parseRecipe(readFile(file), file.stem().string());
    } catch (const RecipeError& error) {
        throw RecipeError(file.string() + ": " + error.what());
    }
}

Clip renderRecipe(const Recipe& recipe, const std::filesystem::path& file) {
    try {
        // The variant has two alternatives, so a body that isn't an effect must be music.
        if (const auto* effect = std::get_if<EffectRecipe>(&recipe.body)) return renderEffect(*effect);
        return renderMusic(std::get<MusicRecipe>(recipe.body));
    } catch (const RecipeError& error) {
        throw RecipeError(file.string() + ": " + error.what());
    }
}

}  // namespace pb::sfx
