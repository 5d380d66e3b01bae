/*
 * Turns a scene file into a checked SceneDescription and builds objects from one. Each step leaves
 * its result in a member for the next, text_ for parse and doc_ for check, and the input is
 * released once used. Calling a step before the previous one has succeeded would read an empty
 * optional. Errors gather in a local ErrorList and move to errors_ when the step ends.
 */
#include "engine/scene/scene_reader.h"

#include "engine/core/world.h"
#include "engine/data/content_path.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/template_library.h"

namespace pb {

std::vector<GameObject*> SceneDescription::build(World& world) const {
    world.beginConstruction();
    std::vector<GameObject*> objects;
    tree.build(world, nullptr, objects);
    world.endConstruction();
    return objects;
}

// file_ is built from name_, since `name` has been moved from by then; this relies on name_ being
// declared before file_.
SceneReader::SceneReader(TemplateLibrary& library, std::string name)
    : library_(library), name_(std::move(name)), file_(displayPath(library.content().sceneFile(name_))) {}

bool SceneReader::fail(ErrorList& errors) {
    errors_ = errors.take();
    return false;
}

// The name is checked before it is used to open a file.
bool SceneReader::readText() {
    ErrorList errors(file_);
    if (auto problem = checkContentName(name_)) {
        errors.add(0, {}, "scene name \"" + name_ + "\" " + *problem);
        return fail(errors);
    }
    text_ = readContentFile(library_.content().sceneFile(name_), library_.content().limits().json.maxBytes,
                            errors);
    return text_ ? true : fail(errors);
}

bool SceneReader::parse() {
    ErrorList errors(file_);
    doc_ = parseJson(*text_, library_.content().limits().json, errors);
    text_.reset();
    return doc_ ? true : fail(errors);
}

// Keeps going after most problems so that one run reports as many as it can; only a root that is
// not an object stops it at once. The \"name\" key may be left out, but if present it must match
// the file name.
bool SceneReader::check() {
    ErrorList errors(file_);
    const Json& root = doc_->root();
    if (!root.is_object()) {
        errors.add(doc_->line(root), {},
                   "a scene file holds {\"name\": ..., \"objects\": [...]}, not " + describeJson(root));
        return fail(errors);
    }
    ObjectReader reader(*doc_, library_, errors);
    for (const auto& [key, value] : root.get_ref<const Json::object_t&>()) {
        const int line = doc_->line(value);
        if (key == "name") {
            if (!value.is_string() || value.get_ref<const std::string&>() != name_)
                errors.add(
                    line, {},
                    "the scene's name is its file name, \"" + name_ + "\", not " + describeJson(value));
        } else if (key == "objects") {
            if (!value.is_array()) {
                errors.add(line, {}, "objects: expected a list, got " + describeJson(value));
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i)
                reader.readRoot(value[i], "objects[" + std::to_string(i) + "]");
        } else {
            errors.add(line, {}, "unknown key \"" + key + "\" in a scene file");
        }
    }
    if (root.find("objects") == root.end())
        errors.add(doc_->line(root), {}, "a scene needs \"objects\": [...]");
    SceneDescription scene{name_, reader.finish()};
    const size_t maxDynamic = library_.content().limits().maxDynamicBodies;
    // Counted on the finished tree, where included templates are already copied in. A count equal
    // to the limit passes.
    if (const size_t dynamic = scene.tree.dynamicBodies(); dynamic > maxDynamic)
        errors.add(0, {},
                   std::to_string(dynamic) +
                       " dynamic bodies, counting the copies of its templates: over the "
                       "limit of " +
                       std::to_string(maxDynamic) + " in one scene");
    // Templates named in fields are merely queued so far. They must be read before collectErrors,
    // or their errors would be missed and the scene would pass.
    library_.readQueued();
    errors_ = errors.take();
    TemplateLibrary::collectErrors(reader.uses(), errors_);
    doc_.reset();
    // An unsound template fails the scene even when the scene's own file has no errors.
    if (!errors_.empty()) return false;
    scene_ = std::move(scene);
    return true;
}

}  // namespace pb
