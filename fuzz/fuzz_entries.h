#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pb::fuzz {

// One input through one reader of outside input, the way the game meets it. Each returns normally
// whatever the bytes are: anything else (a crash, a sanitizer report, an uncaught exception) is a
// fault. The fuzzers call these, and the test suite replays the inputs that once broke one of them.

// The saved settings: parse, and a parse that succeeds must survive a write and a second read.
void settingsInput(std::string_view bytes);
// A scene, and after a line "#template" a template it may use as "fuzzed": read, built, 20 frames.
void sceneInput(std::string_view bytes);
// An input script for --replay.
void inputScriptInput(std::string_view bytes);
// A sound recipe of the synthesiser.
void soundRecipeInput(std::string_view bytes);
// A sprite recipe, beside the shipped palettes and a recipe it may be a variant of.
void spriteRecipeInput(std::string_view bytes);
// The store's own file of pending purchases.
void storeInput(std::string_view bytes);

struct Target {
    const char* name;
    void (*run)(std::string_view);
};
inline constexpr Target kTargets[] = {
    {"settings", settingsInput},          {"scene", sceneInput},
    {"input_script", inputScriptInput},   {"sound_recipe", soundRecipeInput},
    {"sprite_recipe", spriteRecipeInput}, {"store", storeInput},
};

}  // namespace pb::fuzz
