/*
 * Finds the likeliest intended name for a misspelt one, for use in error messages. Each candidate
 * is scored by edit distance, and the best is kept only if it lies within a limit that grows with
 * the length of the misspelt name; the result is then worded as a hint that can be appended to a
 * message.
 */
#include "engine/data/closest_name.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace pb {

namespace {

char folded(char c) {
    // The cast matters: tolower is undefined for the negative values a signed char gives to bytes
    // above 127.
    return char(std::tolower(static_cast<unsigned char>(c)));
}

// Optimal string alignment distance, case-insensitive.
size_t editDistance(std::string_view a, std::string_view b) {
    const size_t n = a.size(), m = b.size();
    // Three rows of the table are enough: `before` is row i-2, `row` is i-1 and `now` is being
    // filled.
    std::vector<size_t> before(m + 1), row(m + 1), now(m + 1);
    for (size_t j = 0; j <= m; ++j) row[j] = j;
    for (size_t i = 1; i <= n; ++i) {
        now[0] = i;
        for (size_t j = 1; j <= m; ++j) {
            const size_t cost = folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1;
            now[j] = std::min({row[j] + 1, now[j - 1] + 1, row[j - 1] + cost});
            // Two swapped neighbours cost one edit on top of the prefixes before them: "ab" to
            // "ba" gives before[0] + 1 = 1, not 2.
            if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) &&
                folded(a[i - 2]) == folded(b[j - 1]))
                now[j] = std::min(now[j], before[j - 2] + 1);
        }
        // After both swaps `now` holds stale numbers, which the next round overwrites from index 0
        // on.
        before.swap(row);
        row.swap(now);
    }
    return row[m];
}

// Past this many edits a short name has become a different one.
size_t typoLimit(std::string_view name) {
    if (name.size() <= 3) return 1;
    if (name.size() <= 8) return 2;
    return 3;
}

}  // namespace

std::optional<std::string> closestName(std::string_view name, std::span<const std::string> candidates) {
    const std::string* best = nullptr;
    // One past the limit, so the strict comparison below admits a distance equal to the limit:
    // "flor" allows 2 and starts at 3.
    size_t bestDistance = typoLimit(name) + 1;
    for (const std::string& candidate : candidates) {
        const size_t d = editDistance(name, candidate);
        // Within reach of every letter of a short candidate, any name would do: "A" for "Z".
        if (d < bestDistance && d < std::max(name.size(), candidate.size())) {
            best = &candidate;
            bestDistance = d;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

std::string didYouMean(std::string_view name, std::span<const std::string> candidates) {
    auto closest = closestName(name, candidates);
    return closest ? " (did you mean \"" + *closest + "\"?)" : std::string();
}

}  // namespace pb
