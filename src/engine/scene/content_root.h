#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/data/content_error.h"
#include "engine/data/content_path.h"
#include "engine/data/json_reader.h"
#include "engine/data/name_catalogue.h"
#include "engine/render/sprite_recipe_loader.h"

namespace pb {

class BuildList;
class CollisionLayers;
class TagTable;

struct ContentLimits {
    JsonLimits json;
    size_t maxObjects = 20000;  // per scene or template, with the copies of the templates it includes
    int maxTemplateDepth = 16;  // templates that include or name templates that include or name ...
    // Bodies that move, in one scene: a crowd of this many, closing on the player, still steps
    // within a phone's frame (bench/crowd_bench.cpp measures it).
    size_t maxDynamicBodies = 5000;
};

// The content folder: scenes are read from scenes/<name>.json and templates from templates/<path>.json,
// and every object in them uses the tags declared in tags.json and the given collision layers.
class ContentRoot {
public:
    ContentRoot(std::filesystem::path folder, const CollisionLayers& layers, ContentLimits limits = {});

    // Reads tags.json, a list of tag names; returns its errors.
    ContentErrors loadTags();
    bool hasTag(std::string_view tag) const;
    // Gives a world every declared tag, so that finding by a tag nobody carries yet works.
    void registerTags(TagTable& table) const;

    // The tags of tags.json.
    const std::vector<std::string>& tags() const { return tags_; }

    // Fills the catalogue of the names objects may use: the scenes of `build`, the sprite recipes and
    // their states, the sound clips (the recipes of sounds/), the animator controllers, the key names
    // and the templates. Returns the errors of the sprite recipes and the controllers, which are read
    // on the way.
    ContentErrors loadNames(const BuildList& build);
    const NameCatalogue& names() const { return names_; }
    // The sprite recipes without errors, as loadNames read them.
    const LoadedRecipes& spriteRecipes() const { return sprites_; }
    // Every template's name ("effects/burst"), once loadNames has run.
    const std::vector<std::string>& templateNames() const { return templates_; }

    const CollisionLayers& layers() const { return layers_; }
    const ContentLimits& limits() const { return limits_; }
    const std::filesystem::path& folder() const { return folder_; }

    // Where the scene or template of a name (see checkContentName) is read from.
    std::filesystem::path sceneFile(std::string_view name) const;
    std::filesystem::path templateFile(std::string_view name) const;

private:
    std::filesystem::path folder_;
    const CollisionLayers& layers_;
    ContentLimits limits_;
    std::vector<std::string> tags_;
    std::unordered_set<std::string> tagSet_;
    NameCatalogue names_;
    LoadedRecipes sprites_;
    std::vector<std::string> templates_;
};

}  // namespace pb
