#include "engine/physics/collision_layers.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <spdlog/fmt/fmt.h>
#include <nlohmann/json.hpp>

namespace pb {

namespace {

// The table is a handful of names; anything near this size is not a layers file.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

int lineAtOffset(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
}

// nlohmann keeps no positions for values, so a problem with a name is placed at the first place the
// name appears as a string after `from` (the start of its section), which is where an author looks.
int lineOfName(const std::string& text, std::string_view name, size_t from = 0) {
    size_t at = text.find(fmt::format("\"{}\"", name), from);
    return lineAtOffset(text, at == std::string::npos ? from : at);
}

size_t sectionStart(const std::string& text, std::string_view key) {
    size_t at = text.find(fmt::format("\"{}\"", key));
    return at == std::string::npos ? 0 : at;
}

}  // namespace

CollisionLayers::CollisionLayers() {
    names_.push_back("Default");
    for (auto& mask : masks_) mask.set();
}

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

void CollisionLayers::setTouches(int a, int b, bool touches) {
    masks_[size_t(a)].set(size_t(b), touches);
    masks_[size_t(b)].set(size_t(a), touches);
}

bool CollisionLayers::load(const std::filesystem::path& file, std::string* error) {
    const std::string where = file.string();
    auto fail = [&](int line, const std::string& problem) {
        if (error)
            *error = line > 0 ? fmt::format("{}:{}: {}", where, line, problem) : where + ": " + problem;
        return false;
    };

    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) return fail(0, "cannot be read (" + ec.message() + ")");
    if (bytes > kMaxFileBytes)
        return fail(0, fmt::format("is {} bytes, more than the {} allowed", bytes, kMaxFileBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(0, "cannot be opened");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return fail(lineAtOffset(text, e.byte > 0 ? e.byte - 1 : 0), e.what());
    }
    if (!doc.is_object()) return fail(1, "expected an object with \"layers\" and \"touch\"");
    for (const auto& [key, value] : doc.items())
        if (key != "layers" && key != "touch")
            return fail(lineOfName(text, key), "unknown key \"" + key + "\"");

    // A fresh table, so that a file with a problem leaves the one in use untouched.
    CollisionLayers table;
    const auto layersIt = doc.find("layers");
    if (layersIt == doc.end() || !layersIt->is_array() || layersIt->empty())
        return fail(lineOfName(text, "layers"), "\"layers\" must be a non-empty list of names");
    const size_t layersAt = sectionStart(text, "layers");
    for (size_t i = 0; i < layersIt->size(); ++i) {
        const auto& entry = (*layersIt)[i];
        if (!entry.is_string() || entry.get<std::string>().empty())
            return fail(lineAtOffset(text, layersAt), fmt::format("layer {} must be a non-empty name", i));
        const std::string name = entry.get<std::string>();
        if (i == 0) {
            if (name != "Default")
                return fail(lineOfName(text, name, layersAt),
                            "the first layer must be \"Default\", not \"" + name + "\"");
            continue;
        }
        if (table.find(name))
            return fail(lineOfName(text, name, text.find(fmt::format("\"{}\"", name), layersAt) + 1),
                        "layer \"" + name + "\" is listed twice");
        if (table.add(name) < 0)
            return fail(lineOfName(text, name, layersAt), fmt::format("more than {} layers", kMaxLayers));
    }

    // In a file only the pairs it names touch, Default included; each pair needs naming on one side.
    for (auto& mask : table.masks_) mask.reset();
    const auto touchIt = doc.find("touch");
    if (touchIt == doc.end() || !touchIt->is_object())
        return fail(lineOfName(text, "touch"),
                    "\"touch\" must be an object of layer name -> list of layer names");
    const size_t touchAt = sectionStart(text, "touch");
    for (const auto& [name, others] : touchIt->items()) {
        auto layer = table.find(name);
        if (!layer)
            return fail(lineOfName(text, name, touchAt), "\"touch\" names unknown layer \"" + name + "\"");
        const size_t entryAt = text.find(fmt::format("\"{}\"", name), touchAt);
        if (!others.is_array())
            return fail(lineAtOffset(text, entryAt),
                        "\"touch\" entry \"" + name + "\" must be a list of layer names");
        for (const auto& other : others) {
            if (!other.is_string())
                return fail(lineAtOffset(text, entryAt), "\"touch\" entry \"" + name + "\" holds a non-name");
            auto otherLayer = table.find(other.get<std::string>());
            if (!otherLayer)
                return fail(
                    lineOfName(text, other.get<std::string>(), entryAt),
                    "layer \"" + name + "\" touches unknown layer \"" + other.get<std::string>() + "\"");
            table.setTouches(*layer, *otherLayer, true);
        }
    }

    *this = std::move(table);
    return true;
}

}  // namespace pb
