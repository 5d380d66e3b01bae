// pb_scene_check: checks every scene of a content folder's build list, every template under it, the
// pb_scene_check: checks every scene of a content folder's build list, every template under it, the
// sprite recipes, the animator controllers and the store's catalogue, the way the game would load them, and
// the templates that spawn copies of themselves, and prints each error with its file, line and object. Exit
// code 1 when there is any, 2 for a wrong command line.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unordered_set>

#include <CLI/CLI.hpp>

#include "engine/physics/collision_layers.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_root.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/spawn_cycles.h"
#include "engine/scene/template_library.h"
#include "engine/services/local_store.h"
#include "game/economy/store_identity.h"
#include "game/game_types.h"

namespace fs = std::filesystem;

namespace {
constexpr int kExitUsage = 2;
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks the scenes and templates of a content folder."};
    fs::path folder;
    app.add_option("content-dir", folder,
                   "The content folder (holds build.json, tags.json, scenes/, templates/)")
        ->required()
        ->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a parse "error" with exit code 0; a real one is a usage error, as for pb_sfxgen.
        return app.exit(e) == 0 ? EXIT_SUCCESS : kExitUsage;
    }

    pb::ContentErrors errors = pb::registerGameTypes(folder);

    pb::CollisionLayers layers;
    const fs::path layersFile = folder / "layers.json";
    if (fs::exists(layersFile)) pb::append(errors, layers.load(layersFile));

    pb::ContentRoot content(folder, layers);
    pb::append(errors, content.loadTags());
    const pb::BuildList build = pb::BuildList::load(content, errors);
    pb::append(errors, content.loadNames(build));
    pb::TemplateLibrary library(content);
    for (const std::string& scene : build.scenes()) {
        pb::SceneReader reader(library, scene);
        if (!reader.read()) pb::append(errors, reader.errors());
    }
    const auto& templates = content.templateNames();
    for (const std::string& name : templates) library.load(name, errors);
    pb::append(errors, pb::findSpawnCycles(library));
    if (const fs::path catalogue = folder / pb::kStoreCatalogueFile; fs::exists(catalogue)) {
        const std::string problem =
            pb::LocalStore::readCatalogue(catalogue, pb::appStoreIdentifier()).problem;
        if (!problem.empty()) errors.push_back({pb::kStoreCatalogueFile, 0, 0, {}, problem});
    }

    // A broken template shows up under every scene that uses it; once is enough.
    std::unordered_set<std::string> printed;
    for (const pb::ContentError& e : errors)
        if (printed.insert(e.text()).second) std::cerr << e.text() << "\n";
    std::cout << "pb_scene_check: " << build.size() << " scenes, " << templates.size() << " templates, "
              << printed.size() << (printed.size() == 1 ? " error" : " errors") << "\n";
    return printed.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
