/*
 * Reads controller files on demand and keeps each outcome, good or bad, in one map keyed by name.
 * Both public lookups go through load, which touches the disk only at a name's first request. get
 * adds the logging and hands out a pointer that the map entry still owns, while checkAll gathers
 * the errors without logging them.
 */
#include "engine/anim/animator_library.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/data/content_path.h"

namespace pb {

AnimatorLibrary::AnimatorLibrary(std::filesystem::path folder, JsonLimits limits)
    : folder_(std::move(folder)), limits_(limits) {}

AnimatorLibrary::Entry& AnimatorLibrary::load(const std::string& name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    // Made before anything is read, so a failed name keeps its errors and is not tried again.
    Entry& entry = entries_[name];
    const std::filesystem::path file = folder_ / (name + ".json");
    ErrorList errors(displayPath(file));
    if (auto bad = checkContentName(name)) {
        errors.add(0, {}, "animator controller name \"" + name + "\" " + *bad);
    } else if (auto text = readContentFile(file, limits_.maxBytes, errors)) {
        if (auto doc = parseJson(*text, limits_, errors))
            if (auto controller = readAnimatorController(*doc, name, displayPath(file), errors))
                entry.controller = std::make_unique<AnimatorController>(std::move(*controller));
    }
    entry.errors = errors.take();
    return entry;
}

const AnimatorController* AnimatorLibrary::get(std::string_view name) {
    Entry& entry = load(std::string(name));
    // Kept apart from loading: a name first read by checkAll still has its errors logged at its
    // first get.
    if (!entry.logged) {
        entry.logged = true;
        for (const ContentError& e : entry.errors) spdlog::error("{}", e.text());
    }
    return entry.controller.get();
}

ContentErrors AnimatorLibrary::checkAll() {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty range, so the result has no
    // errors.
    for (const auto& item : std::filesystem::directory_iterator(folder_, ec))
        if (item.path().extension() == ".json") names.push_back(item.path().stem().string());
    // Directory order is unspecified; sorting keeps the report's order steady.
    std::sort(names.begin(), names.end());
    ContentErrors all;
    for (const std::string& name : names) append(all, load(name).errors);
    return all;
}

}  // namespace pb
