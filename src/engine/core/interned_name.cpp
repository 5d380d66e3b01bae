#include "engine/core/interned_name.h"

#include <mutex>
#include <unordered_set>

#include "engine/core/string_hash.h"

namespace pb {

const std::string& internName(std::string_view name) {
    static const std::string empty;
    if (name.empty()) return empty;
    // Nodes of an unordered set never move, so what was handed out stays valid as the table grows.
    static std::unordered_set<std::string, StringHash, std::equal_to<>> names;
    static std::mutex guard;
    std::lock_guard lock(guard);
    if (auto it = names.find(name); it != names.end()) return *it;
    return *names.emplace(name).first;
}

}  // namespace pb
