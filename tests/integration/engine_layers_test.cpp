// The engine's folders include one another only downwards, and never the game: read from the
// #include lines of src/engine, so a new include that breaks the order fails here by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace pb {
namespace {

namespace fs = std::filesystem;

// Lower layers come first; folders of one layer may use each other, as long as no cycle forms. The
// host (the frame, the game's host, recorded play) ties the folders together and sits above them all.
const std::map<std::string, int> kLayerOf{
    {"core", 0},     {"data", 1}, {"physics", 2}, {"render", 2},   {"anim", 2}, {"audio", 2},
    {"platform", 2}, {"ui", 3},   {"scene", 4},   {"services", 4}, {"host", 5},
};

struct Include {
    std::string file;  // relative to src/engine, with "/"
    int line = 0;
    std::string target;  // as written between the quotes
};

// The folder of an engine file or include ("" for a file loose at the top of src/engine, which has
// no layer: every file belongs to a folder).
std::string folderOf(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string where(const Include& inc) {
    return "src/engine/" + inc.file + ":" + std::to_string(inc.line) + ": #include \"" + inc.target + "\"";
}

std::optional<std::vector<std::string>> cycleFrom(const std::string& folder,
                                                  const std::map<std::string, std::set<std::string>>& uses,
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
std::vector<std::string> layerViolations(const std::vector<Include>& includes) {
    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> uses;
    for (const Include& inc : includes) {
        if (!inc.target.starts_with("engine/")) {
            problems.push_back(where(inc) + ": the engine includes nothing outside src/engine");
            continue;
        }
        const std::string from = folderOf(inc.file);
        const std::string to = folderOf(inc.target.substr(7));
        const auto fromLayer = kLayerOf.find(from), toLayer = kLayerOf.find(to);
        if (fromLayer == kLayerOf.end() || toLayer == kLayerOf.end()) {
            problems.push_back(where(inc) + ": folder \"" + (fromLayer == kLayerOf.end() ? from : to) +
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

std::vector<Include> includesOfEngine() {
    const fs::path root = PB_SOURCE_DIR "/src/engine";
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

TEST(EngineLayers, EveryIncludeOfTheEngineGoesDownTheLayers) {
    const std::vector<Include> includes = includesOfEngine();
    ASSERT_GT(includes.size(), 100u) << "src/engine was not found or read";
    for (const std::string& problem : layerViolations(includes)) ADD_FAILURE() << problem;
}

TEST(EngineLayers, IncludesAgainstTheOrderAreNamed) {
    struct Case {
        const char* what;
        std::vector<Include> includes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"downwards and within a folder",
         {{"ui/slider.h", 3, "engine/render/bar_fill.h"},
          {"ui/slider.h", 4, "engine/ui/ui_style.h"},
          {"host/game_host.h", 2, "engine/scene/scene_manager.h"}},
         {}},
        {"upwards",
         {{"render/render_pass.cpp", 12, "engine/ui/slider.h"}},
         {"src/engine/render/render_pass.cpp:12: #include \"engine/ui/slider.h\": render sits below ui"}},
        {"into the game",
         {{"scene/object_reader.cpp", 5, "game/player/bar.h"}},
         {"src/engine/scene/object_reader.cpp:5: #include \"game/player/bar.h\": the engine includes nothing "
          "outside src/engine"}},
        {"from a folder with no layer",
         {{"net/socket.cpp", 1, "engine/core/log.h"}},
         {"src/engine/net/socket.cpp:1: #include \"engine/core/log.h\": folder \"net\" has no place in the "
          "layer order"}},
        {"a cycle within one layer",
         {{"anim/animator.cpp", 11, "engine/render/sprite_library.h"},
          {"render/sprite_renderer.cpp", 4, "engine/anim/animator.h"}},
         {"folders include each other in a cycle: anim -> render -> anim"}},
    };
    for (const Case& c : cases) EXPECT_EQ(layerViolations(c.includes), c.expected) << c.what;
}

}  // namespace
}  // namespace pb
