/*
 * Holds the layer names and a symmetric table of which layers touch, as one bit mask per layer in
 * the form Box2D's filters take. A layer's index is its place in names_, its row in masks_ and its
 * bit in the other rows. Code starts with everything touching and narrows that down, while load()
 * fills a separate table from JSON, starting with nothing touching, and moves it in only when no
 * error was gathered. Colliders read the masks when they make their fixture.
 */
#include "engine/physics/collision_layers.h"

#include <spdlog/fmt/fmt.h>

#include "engine/data/content_path.h"
#include "engine/data/json_reader.h"

namespace pb {

namespace {
// The table is a handful of names; anything near this size is not a layers file.
constexpr JsonLimits kLimits{.maxBytes = 64 * 1024, .maxDepth = 8};
}  // namespace

CollisionLayers::CollisionLayers() {
    names_.push_back("Default");
    // Sets the rows of unused indices too, so a layer added later touches everything without add()
    // changing any mask.
    for (auto& mask : masks_) mask.set();
}

// Adding a known name returns its index, even when the table is full; -1 means there is no room
// for a new one.
int CollisionLayers::add(std::string_view name) {
    if (auto existing = find(name)) return *existing;
    if (names_.size() >= size_t(kMaxLayers)) return -1;
    names_.emplace_back(name);
    return int(names_.size()) - 1;
}

std::optional<int> CollisionLayers::find(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return int(i);
    return std::nullopt;
}

// Box2D lets two fixtures collide only if each one's mask holds the other's category, so both rows
// change together. Both indices must be below kMaxLayers, as the rows are indexed unchecked.
void CollisionLayers::setTouches(int a, int b, bool touches) {
    masks_[size_t(a)].set(size_t(b), touches);
    masks_[size_t(b)].set(size_t(a), touches);
}

ContentErrors CollisionLayers::load(const std::filesystem::path& file) {
    ErrorList errors(displayPath(file));
    const auto text = readContentFile(file, kLimits.maxBytes, errors);
    const auto doc = text ? parseJson(*text, kLimits, errors) : std::nullopt;
    if (!doc) return errors.take();
    const Json& root = doc->root();
    if (!root.is_object()) {
        errors.add(doc->line(root), {}, "expected an object with \"layers\" and \"touch\"");
        return errors.take();
    }
    for (const auto& [key, value] : root.items())
        if (key != "layers" && key != "touch")
            errors.add(doc->line(value), {}, "unknown key \"" + key + "\"");

    // A fresh table, so that a file with a problem leaves the one in use untouched.
    CollisionLayers table;
    const auto layers = root.find("layers");
    if (layers == root.end() || !layers->is_array() || layers->empty()) {
        errors.add(doc->line(layers == root.end() ? root : *layers), {},
                   "\"layers\" must be a non-empty list of names");
        return errors.take();
    }
    // A bad entry is skipped, which shifts the indices after it, but the error it leaves keeps
    // this table from being used. Going on lets one load report several problems.
    for (size_t i = 0; i < layers->size(); ++i) {
        const Json& entry = (*layers)[i];
        const int line = doc->line(entry);
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            errors.add(line, {},
                       fmt::format("layer {} must be a non-empty name, not {}", i, describeJson(entry)));
            continue;
        }
        const std::string& name = entry.get_ref<const std::string&>();
        // The constructor already put "Default" at index 0, so the first entry is only checked,
        // and a second "Default" is caught as a duplicate.
        if (i == 0) {
            // Every later index would be off by one: nothing more the list says can be trusted.
            if (name != "Default") {
                errors.add(line, {}, "the first layer must be \"Default\", not \"" + name + "\"");
                return errors.take();
            }
        } else if (table.find(name)) {
            errors.add(line, {}, "layer \"" + name + "\" is listed twice");
        } else if (table.add(name) < 0) {
            errors.add(line, {}, fmt::format("more than {} layers", kMaxLayers));
            return errors.take();
        }
    }

    // In a file only the pairs it names touch, Default included; each pair needs naming on one side.
    for (auto& mask : table.masks_) mask.reset();
    const auto touch = root.find("touch");
    if (touch == root.end() || !touch->is_object()) {
        errors.add(doc->line(touch == root.end() ? root : *touch), {},
                   "\"touch\" must be an object of layer name -> list of layer names");
        return errors.take();
    }
    // With Player as layer 1 and Wall as 2, "Player": ["Wall"] sets bit 2 in row 1 and bit 1 in
    // row 2, giving masks 4 and 2. Naming the pair again from Wall's side changes nothing, and a
    // layer touches itself only if its own list names it.
    for (const auto& [name, others] : touch->items()) {
        const auto layer = table.find(name);
        if (!layer) {
            errors.add(doc->line(others), {}, "\"touch\" names unknown layer \"" + name + "\"");
            continue;
        }
        if (!others.is_array()) {
            errors.add(doc->line(others), {},
                       "\"touch\" entry \"" + name + "\" must be a list of layer names");
            continue;
        }
        for (const Json& other : others) {
            if (!other.is_string()) {
                errors.add(
                    doc->line(other), {},
                    "\"touch\" entry \"" + name + "\" holds " + describeJson(other) + ", not a layer name");
                continue;
            }
            const std::string& otherName = other.get_ref<const std::string&>();
            if (const auto otherLayer = table.find(otherName))
                table.setTouches(*layer, *otherLayer, true);
            else
                errors.add(doc->line(other), {},
                           "layer \"" + name + "\" touches unknown layer \"" + otherName + "\"");
        }
    }

    // Names and masks move in together, so indices and rows always come from the same file.
    if (errors.size() == 0) *this = std::move(table);
    return errors.take();
}

}  // namespace pb
