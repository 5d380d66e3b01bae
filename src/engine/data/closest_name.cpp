#include "engine/data/closest_name.h"

#include <algorithm>
#include <vector>

namespace pb {

namespace {

size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string> closestName(std::string_view name, std::span<const std::string> candidates) {
    const size_t allowed = std::max<size_t>(2, name.size() / 3);
    const std::string* best = nullptr;
    size_t bestDistance = allowed + 1;
    for (const std::string& candidate : candidates) {
        const size_t d = editDistance(name, candidate);
        if (d < bestDistance) {
            best = &candidate;
            bestDistance = d;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

}  // namespace pb
