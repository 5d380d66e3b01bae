/*
 * Holds the content folder's location and the names its objects may use. loadTags fills the tag
 * list from tags.json; loadNames takes a loaded BuildList and collects scene, input, template,
 * sprite, sound and animator names into one catalogue. Both gather errors and return them, and
 * what could be read stays usable.
 */
#include "engine/scene/content_root.h"

#include "engine/anim/animator_library.h"
#include "engine/core/tags.h"
#include "engine/platform/input.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/scene/build_list.h"

namespace pb {

namespace {
constexpr std::string_view kUntaggedName = "Untagged";
}

// The layers are kept by reference, so they must outlive this object.
ContentRoot::ContentRoot(std::filesystem::path folder, const CollisionLayers& layers, ContentLimits limits)
    : folder_(std::move(folder)), layers_(layers), limits_(limits) {}

ContentErrors ContentRoot::loadTags() {
    const auto file = folder_ / "tags.json";
    ErrorList errors(displayPath(file));
    // Cleared before reading, so a second load starts afresh, and a failed one leaves no declared
    // tags.
    tags_.clear();
    tagSet_.clear();
    auto text = readContentFile(file, limits_.json.maxBytes, errors);
    auto doc = text ? parseJson(*text, limits_.json, errors) : std::nullopt;
    if (!doc) return errors.take();
    const Json& root = doc->root();
    if (!root.is_array()) {
        errors.add(doc->line(root), {}, "expected a list of tag names");
        return errors.take();
    }
    for (const Json& item : root) {
        if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
            errors.add(doc->line(item), {}, "tag names are non-empty strings, got " + describeJson(item));
            continue;
        }
        const auto& name = item.get_ref<const std::string&>();
        // The set answers lookups and finds duplicates, while tags_ keeps the order of the file
        // for registerTags.
        if (!tagSet_.insert(name).second) {
            errors.add(doc->line(item), {}, "tag \"" + name + "\" is declared twice");
            continue;
        }
        tags_.push_back(name);
    }
    return errors.take();
}

bool ContentRoot::hasTag(std::string_view tag) const {
    // "Untagged" is accepted without being declared in tags.json.
    return tag == kUntaggedName || tagSet_.count(std::string(tag)) > 0;
}

void ContentRoot::registerTags(TagTable& table) const {
    for (const auto& tag : tags_) table.add(tag);
}

ContentErrors ContentRoot::loadNames(const BuildList& build) {
    ContentErrors errors;
    // Lists the JSON names in a folder and turns a failure to list it into an error of loadNames.
    auto listed = [&](const std::filesystem::path& folder, bool recursive) {
        std::error_code ec;
        auto names = jsonFileNames(folder, recursive, ec);
        if (ec) errors.push_back({displayPath(folder), 0, 0, {}, "cannot list: " + ec.message()});
        return names;
    };
    names_.set(NameKind::Scene, build.scenes());
    names_.set(NameKind::Key, InputState::keyNames(), {}, true);
    names_.set(NameKind::PadButton, padButtonNames(), {}, true);
    templates_ = listed(folder_ / "templates", true);
    std::error_code ec;
    // The sprites, sounds and animators folders may be absent without an error. The templates
    // folder is listed without this test.
    if (std::filesystem::is_directory(folder_ / "sprites", ec))
        sprites_ = catalogueSprites(folder_ / "sprites", names_, errors, limits_.json);
    if (std::filesystem::is_directory(folder_ / "sounds", ec))
        names_.set(NameKind::Clip, listed(folder_ / "sounds", false));
    if (std::filesystem::is_directory(folder_ / "animators", ec)) {
        std::vector<std::string> controllers = listed(folder_ / "animators", false);
        AnimatorLibrary animators(folder_ / "animators", limits_.json);
        append(errors, animators.checkAll());
        // Controllers that the library does not return get no shown states, but their names still
        // enter the catalogue below, so a reference to one is not also reported as unknown.
        for (const std::string& name : controllers)
            if (const AnimatorController* controller = animators.get(name)) {
                std::vector<std::string> shown;
                for (const AnimatorState& state : controller->states) shown.push_back(state.sprite);
                names_.setShownStates(name, std::move(shown));
            }
        // The names are moved away here, so this has to follow the loop that reads them.
        names_.set(NameKind::Controller, std::move(controllers));
    }
    return errors;
}

std::filesystem::path ContentRoot::sceneFile(std::string_view name) const {
    return folder_ / "scenes" / (std::string(name) + ".json");
}

std::filesystem::path ContentRoot::templateFile(std::string_view name) const {
    return folder_ / "templates" / (std::string(name) + ".json");
}

}  // namespace pb
