#include "engine/data/content_path.h"

namespace pb {

std::optional<std::string> checkContentName(std::string_view name) {
    if (name.empty()) return "is empty";
    for (char c : name) {
        if (c == '\\') return "uses a backslash; separate folders with /";
        if (static_cast<unsigned char>(c) < 0x20) return "contains a control character";
    }
    if (name.front() == '/' || name.find(':') != std::string_view::npos)
        return "must be relative to the content folder";
    size_t begin = 0;
    while (true) {
        size_t end = name.find('/', begin);
        std::string_view part = name.substr(begin, end == std::string_view::npos ? name.npos : end - begin);
        if (part.empty() || part == "." || part == "..") return "must stay inside the content folder";
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return std::nullopt;
}

}  // namespace pb
