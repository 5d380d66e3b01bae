// pb_sfxgen: turns the sound recipes of a folder into the game's WAV clips. Runs at build time; a bad
// recipe stops the build with the file, the place in it and the problem.

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clip_summary.h"
#include "recipe.h"
#include "wav_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "usage: pb_sfxgen --recipes DIR --out DIR [--stamp FILE] [--verbose]\n"
    "  Synthesises one WAV file per recipe (*.json) of DIR into the out folder.\n"
    "  --stamp FILE  written once every clip is, for build systems\n"
    "  --verbose     prints duration, peak, RMS and loudness over time per clip\n";

struct Options {
    bool help = false;
    fs::path recipes;
    fs::path out;
    std::optional<fs::path> stamp;
    bool verbose = false;
};

// Returns nothing for an unknown argument, for an option that is last and so lacks its value, and
// for a missing folder. The caller answers each of these with the usage text.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--recipes" && hasValue) {
            options.recipes = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--stamp" && hasValue) {
            options.stamp = argv[++i];
        } else {
            std::cerr << "pb_sfxgen: unexpected argument \"" << arg << "\"\n";
            return std::nullopt;
        }
    }
    // Asking for help lifts the need for both folders, though an unexpected argument still fails
    // before this point.
    if (!options.help && (options.recipes.empty() || options.out.empty())) return std::nullopt;
    return options;
}

// Looks at the folder itself and not at its subfolders.
std::vector<fs::path> recipeFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps error messages and summaries in
    // the same order from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Every recipe is checked before any clip is written, so one build reports all the broken files.
std::optional<std::vector<pb::sfx::Recipe>> loadAll(const std::vector<fs::path>& files) {
    std::vector<pb::sfx::Recipe> recipes;
    bool broken = false;
    for (const fs::path& file : files) {
        try {
            // Only recipe errors are collected here. Other exceptions leave the loop at once and
            // end up in main.
            recipes.push_back(pb::sfx::loadRecipe(file));
        } catch (const pb::sfx::RecipeError& error) {
            std::cerr << "error: " << error.what() << "\n";
            broken = true;
        }
    }
    if (broken) return std::nullopt;
    return recipes;
}

int run(const Options& options) {
    std::vector<fs::path> files = recipeFiles(options.recipes);
    if (files.empty()) {
        std::cerr << "error: " << options.recipes.string() << ": no recipes (*.json)\n";
        return kExitFailure;
    }
    std::optional<std::vector<pb::sfx::Recipe>> recipes = loadAll(files);
    if (!recipes) return kExitFailure;

    // Reached only when every recipe has loaded, so a recipe that fails to load leaves the out
    // folder untouched.
    fs::create_directories(options.out);
    for (std::size_t i = 0; i < files.size(); ++i) {
        // loadAll adds one recipe per file in file order and gives up the whole list if one fails,
        // so index i means the same recipe in both vectors.
        const pb::sfx::Recipe& recipe = (*recipes)[i];
        // Rendering can still throw, for example when the layers add up to silence. Clips written
        // earlier in the loop then stay, but the stamp is not reached.
        pb::sfx::Clip clip = pb::sfx::renderRecipe(recipe, files[i]);
        pb::sfx::writeWav(options.out / (recipe.name + ".wav"), clip);
        if (options.verbose) std::cout << pb::sfx::summariseClip(recipe.name, clip) << "\n";
    }
    // Written last, because a build system takes the stamp as proof that the clips are complete.
    // Moving it ahead of the loop would mark a failed run as done.
    if (options.stamp) {
        std::ofstream stamp(*options.stamp, std::ios::trunc);
        stamp << files.size() << " clips from " << options.recipes.string() << "\n";
        // Closing flushes the buffered text, so a failed write shows in the stream state tested
        // next.
        stamp.close();
        if (!stamp) throw std::runtime_error(options.stamp->string() + ": cannot write");
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    if (options->help) {
        std::cout << kUsage;
        return EXIT_SUCCESS;
    }
    // Turns exceptions from loading, rendering and file access into a message and an exit code,
    // where an escaping one would terminate the program.
    try {
        return run(*options);
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << "\n";
        return kExitFailure;
    }
}
