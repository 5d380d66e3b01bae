/*
 * Ties content names to files in both directions: one function judges a name written in content,
 * the other derives such names from the files on disk.
 */
#include "engine/data/content_path.h"

#include <algorithm>

namespace pb {

// The result is a phrase without a subject, such as "is empty", for the caller to put after the
// name.
std::optional<std::string> checkContentName(std::string_view name) {
    if (name.empty()) return "is empty";
    for (char c : name) {
        if (c == '\\') return "uses a backslash; separate folders with /";
        // Unsigned, or the bytes of UTF-8 letters could compare as negative and pass for control
        // characters.
        if (static_cast<unsigned char>(c) < 0x20) return "contains a control character";
    }
    if (name.front() == '/' || name.find(':') != std::string_view::npos)
        return "must be relative to the content folder";
    size_t begin = 0;
    while (true) {
        size_t end = name.find('/', begin);
        std::string_view part = name.substr(begin, end == std::string_view::npos ? name.npos : end - begin);
        // An empty part comes from a doubled or a trailing slash: "a/" leaves "" after its last
        // separator.
        if (part.empty() || part == "." || part == "..") return "must stay inside the content folder";
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return std::nullopt;
}

std::vector<std::string> jsonFileNames(const std::filesystem::path& folder, bool recursive,
                                       std::error_code& ec) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    // A missing folder counts as one with no files, so the error from looking for it is cleared.
    if (!fs::is_directory(folder, ec)) {
        ec.clear();
        return names;
    }
    auto add = [&](const fs::directory_entry& item) {
        // Trouble with a single entry stays in its own code; in `ec` it would end the loop and
        // look like a failed listing.
        std::error_code local;
        if (item.path().extension() != ".json" || !item.is_regular_file(local)) return;
        names.push_back(fs::relative(item.path(), folder, local).replace_extension().generic_string());
    };
    if (recursive)
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            add(*it);
    else
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            add(*it);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace pb
