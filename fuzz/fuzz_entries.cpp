/*
 * Feeds raw bytes to the game's readers of settings, store, scene, input script and recipe files,
 * and aborts when a result breaks a rule. Readers that want a file get the bytes through
 * writeFile, under one scratch folder that belongs to the process. Costly or fixed surroundings,
 * such as the copied content and its host, are function statics made at the first input and used
 * again for later ones. An input the reader refuses simply ends the call, while a failed check
 * calls abort so that the fuzzer sees it.
 */
#include "fuzz/fuzz_entries.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/headless_audio.h"
#include "engine/host/game_host.h"
#include "engine/platform/input_script.h"
#include "engine/platform/settings_format.h"
#include "engine/platform/transaction_id.h"
#include "engine/render/sprite_recipe_loader.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/template_library.h"
#include "engine/services/local_store.h"
#include "game/game_types.h"
#include "game/saved_key_rules.h"
#include "sfxgen/object_reader.h"
#include "sfxgen/recipe.h"

namespace pb::fuzz {

namespace fs = std::filesystem;

namespace {

const fs::path kContent = PB_SOURCE_DIR "/content";

// A folder of this process's own, made once and removed at exit.
const fs::path& scratch() {
    static const fs::path folder = [] {
        // mkdtemp replaces the X's in the string itself, so afterwards pattern holds the name of
        // the folder that was made.
        std::string pattern = (fs::temp_directory_path() / "pb-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratch(), ignored);
        });
        return fs::path(pattern);
    }();
    return folder;
}

// Truncation keeps the tail of a longer earlier input out of the file. The stream is a temporary,
// closed at the end of the statement, so the bytes are on file before the caller starts its
// reader.
void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// The shipped content, copied so that the fuzzed scene and template can be written beside it.
struct SceneBench {
    fs::path content = scratch() / "content";
    std::unique_ptr<GameHost> host;

    // The copy comes first because both the type registration and the host are given the copied
    // folder.
    SceneBench() {
        fs::copy(kContent, content, fs::copy_options::recursive);
        registerGameTypes(content);
        host = std::make_unique<GameHost>(GameHost::Options{content, 1, {}},
                                          std::make_unique<HeadlessAudio>(scratch() / "no-sounds"));
        // A host that fails here fails on the shipped content, before a fuzzed byte is involved,
        // so going on would test nothing.
        if (!host->ok()) std::abort();
    }
};

}  // namespace

void settingsInput(std::string_view bytes) {
    const ParsedSettings parsed = parseSettings(bytes);
    if (!parsed.problem.empty()) return;
    // The second parse must succeed and give as many values as the first. Only the number of
    // values is compared, not the values themselves.
    const ParsedSettings again = parseSettings(formatSettings(parsed.values));
    if (!again.problem.empty() || again.values.size() != parsed.values.size()) std::abort();
    // Whatever the game's rules keep of a value is a value of the key's type and range.
    static const SettingsRules rules = savedKeyRules(22);
    for (const auto& [key, value] : parsed.values) {
        std::string problem;
        if (std::optional<SettingsValue> kept = rules.fit(key, value, problem))
            if (const SettingRule* rule = rules.find(key)) {
                // The kept value may hold one of several types. Turning it into a double lets one
                // comparison with the rule's min and max serve them all.
                const double number = std::visit([](auto v) { return double(v); }, *kept);
                if (number < rule->min || number > rule->max) std::abort();
            }
    }
}

void storeInput(std::string_view bytes) {
    static const fs::path folder = [] {
        const fs::path f = scratch() / "store";
        fs::create_directories(f);
        return f;
    }();
    writeFile(folder / "store.json", bytes);
    World world;
    // The file is written before the store is constructed on its folder. The world is declared
    // first and so outlives the store that was given it.
    LocalStore store(world, "app", {{"app.item1", "Pack", "$1", {}}}, folder);
    // What the store tells again is only ever a purchase of a product, under a number it could have
    // issued, each once.
    std::set<std::string> told;
    // insert reports false in second when the number is already in the set, which is how a
    // purchase told twice is caught.
    for (const Product& p : store.pending())
        if (p.id.empty() || !transactionNumber(p.transactionID) || !told.insert(p.transactionID).second)
            std::abort();
}

void sceneInput(std::string_view bytes) {
    // The host and the content copy serve every input of the process, so each input overwrites the
    // two fuzzed files and the world is cleared after its frames.
    static SceneBench bench;
    constexpr std::string_view kMark = "\n#template\n";
    // The mark is 11 bytes and needs both line breaks. In "A\n#template\nB" it is found at 1, so
    // the scene is "A" and the template starts at 12 with "B". Without a mark the scene is the
    // whole input, and the template must be chosen separately, because npos + 11 would wrap round
    // to 10.
    const size_t mark = bytes.find(kMark);
    writeFile(bench.content / "scenes" / "fuzz.json", bytes.substr(0, mark));
    writeFile(bench.content / "templates" / "fuzzed.json",
              mark == std::string_view::npos ? std::string_view("{}") : bytes.substr(mark + kMark.size()));
    // A library of its own each time: the fuzzed template must be read afresh.
    TemplateLibrary templates(bench.host->content());
    SceneReader reader(templates, "fuzz");
    if (!reader.read()) return;
    World& world = bench.host->world();
    reader.scene().build(world);
    for (int frame = 0; frame < 20; ++frame) world.step(1.0f / 60);
    world.clear();
}

void inputScriptInput(std::string_view bytes) {
    const fs::path file = scratch() / "script.jsonl";
    writeFile(file, bytes);
    ContentErrors errors;
    (void)readInputScript(file, errors);
}

void soundRecipeInput(std::string_view bytes) {
    // Only RecipeError counts as an ordinary refusal. Another exception leaves the function and
    // shows up as a fault.
    try {
        (void)sfx::parseRecipe(std::string(bytes), "fuzz");
    } catch (const sfx::RecipeError&) {
    }
}

void spriteRecipeInput(std::string_view bytes) {
    static const fs::path folder = [] {
        const fs::path f = scratch() / "sprites";
        fs::create_directories(f);
        // copy_file fails when its target exists, so these copies belong in the initialiser that
        // runs once, while fuzz.json is rewritten for each input.
        fs::copy_file(kContent / "sprites" / "palettes.json", f / "palettes.json");
        fs::copy_file(kContent / "sprites" / "clown.json", f / "clown.json");
        return f;
    }();
    writeFile(folder / "fuzz.json", bytes);
    ContentErrors errors;
    (void)loadSpriteRecipes(folder, errors);
}

}  // namespace pb::fuzz
