#pragma once

// The folders of one tree of src/ (the engine, the game) include one another only downwards: read
// from the #include lines, so a new include that breaks the order fails by name.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace pb::test {

struct Include {
    std::string file;  // relative to src/<tree>, with "/"
    int line = 0;
    std::string target;  // as written between the quotes
};

struct LayerRules {
    std::string tree;  // "engine": src/engine, whose includes start "engine/"
    // Lower layers first; folders of one layer may use each other, as long as no cycle forms. The
    // files at the top of the tree are the folder "".
    std::map<std::string, int> layerOf;
    std::vector<std::string> beneath;  // the other trees it may include, as "engine/"
    std::string outside;               // what an include of anything else is told
};

// The folder of a file or include within its tree ("" at the top of it).
inline std::string folderOf(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

inline std::optional<std::vector<std::string>> cycleFrom(
    const std::string& folder, const std::map<std::string, std::set<std::string>>& uses,
    std::vector<std::string>& path) {
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == folder) return std::vector<std::string>(path.begin() + std::ptrdiff_t(i), path.end());
    const auto it = uses.find(folder);
    if (it == uses.end()) return std::nullopt;
    path.push_back(folder);
    for (const std::string& next : it->second)
        if (auto cycle = cycleFrom(next, uses, path)) return cycle;
    path.pop_back();
    return std::nullopt;
}

// One line per include that goes against the order, then one per cycle between folders of a layer.
inline std::vector<std::string> layerViolations(const std::vector<Include>& includes,
                                                const LayerRules& rules) {
    const std::string own = rules.tree + "/";
    auto where = [&](const Include& inc) {
        return "src/" + own + inc.file + ":" + std::to_string(inc.line) + ": #include \"" + inc.target + "\"";
    };
    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> uses;
    for (const Include& inc : includes) {
        if (std::any_of(rules.beneath.begin(), rules.beneath.end(),
                        [&](const std::string& tree) { return inc.target.starts_with(tree); }))
            continue;
        if (!inc.target.starts_with(own)) {
            problems.push_back(where(inc) + ": " + rules.outside);
            continue;
        }
        const std::string from = folderOf(inc.file);
        const std::string to = folderOf(inc.target.substr(own.size()));
        const auto fromLayer = rules.layerOf.find(from), toLayer = rules.layerOf.find(to);
        if (fromLayer == rules.layerOf.end() || toLayer == rules.layerOf.end()) {
            problems.push_back(where(inc) + ": folder \"" + (fromLayer == rules.layerOf.end() ? from : to) +
                               "\" has no place in the layer order");
            continue;
        }
        if (toLayer->second > fromLayer->second)
            problems.push_back(where(inc) + ": " + from + " sits below " + to);
        else if (from != to)
            uses[from].insert(to);
    }
    std::set<std::string> reported;
    for (const auto& [folder, _] : uses) {
        std::vector<std::string> path;
        auto cycle = cycleFrom(folder, uses, path);
        if (!cycle || reported.count(*std::min_element(cycle->begin(), cycle->end()))) continue;
        reported.insert(*std::min_element(cycle->begin(), cycle->end()));
        std::string text = "folders include each other in a cycle:";
        for (const std::string& f : *cycle) text += " " + f + " ->";
        problems.push_back(text + " " + cycle->front());
    }
    return problems;
}

// The quoted includes of every source file of src/`tree`.
inline std::vector<Include> includesOf(const std::string& tree) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(PB_SOURCE_DIR "/src") / tree;
    const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> includes;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::smatch m; std::regex_search(text, m, quoted))
                includes.push_back({fs::relative(entry.path(), root).generic_string(), line, m[1]});
    }
    return includes;
}

}  // namespace pb::test
