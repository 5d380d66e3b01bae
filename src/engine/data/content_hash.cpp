/*
 * Hashes a folder in two steps: it lists every regular file below it, then feeds each relative
 * path and the file's bytes into one running hash.
 */
#include "engine/data/content_hash.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/core/fnv_hash.h"

namespace pb {

std::string contentHash(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(folder));
    // Directory iteration has no fixed order, and the hash depends on order.
    std::sort(files.begin(), files.end());

    FnvHash hash;
    std::vector<char> buffer(1 << 16);
    for (const auto& file : files) {
        hash.mixText(file.generic_string());
        std::ifstream in(folder / file, std::ios::binary);
        // The last, partly filled read reports failure, so gcount decides whether there are still
        // bytes to mix in.
        while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0)
            hash.mix(buffer.data(), size_t(in.gcount()));
    }
    return hashText(hash.value());
}

}  // namespace pb
