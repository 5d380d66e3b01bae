#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/content_error.h"
#include "engine/data/json_reader.h"
#include "engine/scene/object_tree.h"

namespace pb {

class TemplateLibrary;
class World;
class GameObject;

// A checked scene, ready to be built.
struct SceneDescription {
    std::string name;
    ObjectTree tree;

    // Builds every object of the scene in one construction batch; Awake runs as the batch ends.
    std::vector<GameObject*> build(World& world) const;
};

// Reads scenes/<name>.json in three steps, the text, the JSON, then the check of every object against
// the registry, the content and the templates, so that a background load can take one step a frame.
// Nothing here touches a world.
class SceneReader {
public:
    SceneReader(TemplateLibrary& library, std::string name);

    // Each step returns false when the scene has failed; the steps run in this order.
    bool readText();
    bool parse();
    bool check();
    // All three.
    bool read() { return readText() && parse() && check(); }

    const std::string& name() const { return name_; }
    bool failed() const { return !errors_.empty(); }
    // The scene's errors, then those of each unsound template it reaches.
    const ContentErrors& errors() const { return errors_; }
    // Once `check` has succeeded.
    const SceneDescription& scene() const { return *scene_; }

private:
    bool fail(ErrorList& errors);

    TemplateLibrary& library_;
    std::string name_;
    std::string file_;
    std::optional<std::string> text_;
    std::optional<JsonDocument> doc_;
    std::optional<SceneDescription> scene_;
    ContentErrors errors_;
};

}  // namespace pb
