#pragma once

#include <bitset>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/content_error.h"

namespace pb {

// Named collision layers and which pairs of them touch, loaded from content (layers.json).
// Layer 0 is "Default". Made in code, every layer touches every other until setTouches says not.
// The file names the layers in order (Default first) and, per layer, the layers it touches; the
// relation is symmetric, so a pair needs naming on one side only, and in a file only the pairs it
// names touch (Default's included):
//   { "layers": ["Default", "Player", "Wall"],
//     "touch":  { "Default": ["Default", "Player", "Wall"], "Player": ["Wall"] } }
class CollisionLayers {
public:
    static constexpr int kMaxLayers = 16;

    CollisionLayers();

    // Reads the table from `file`. On problems returns them, each with the file and line, and keeps
    // the table in use as it was.
    ContentErrors load(const std::filesystem::path& file);

    int add(std::string_view name);
    std::optional<int> find(std::string_view name) const;
    const std::string& name(int layer) const { return names_.at(size_t(layer)); }
    int count() const { return int(names_.size()); }

    void setTouches(int a, int b, bool touches);
    bool touches(int a, int b) const { return masks_[size_t(a)].test(size_t(b)); }
    // Box2D filter bits for a layer.
    uint16_t categoryBits(int layer) const { return uint16_t(1u << layer); }
    uint16_t maskBits(int layer) const { return uint16_t(masks_[size_t(layer)].to_ulong()); }

private:
    std::vector<std::string> names_;
    std::bitset<kMaxLayers> masks_[kMaxLayers];
};

}  // namespace pb
