#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/data/content_error.h"

namespace pb {

// The animation controllers of the content folder, each read once when an Animator first names it and
// kept for the whole run. A World service: `world.service<AnimatorLibrary>()`; it must outlive every
// Animator of the world.
class AnimatorLibrary {
public:
    // `folder` holds the controller files: <folder>/<name>.json.
    explicit AnimatorLibrary(std::filesystem::path folder, JsonLimits limits = {});

    // The controller `name`, or null when its file is missing or faulty; the problems are logged the
    // first time the name is asked for.
    const AnimatorController* get(std::string_view name);
    // Reads every controller file of the folder and returns their problems: the content checker's view.
    ContentErrors checkAll();

    const std::filesystem::path& folder() const { return folder_; }

private:
    struct Entry {
        std::unique_ptr<AnimatorController> controller;  // null when the file failed
        ContentErrors errors;
        bool logged = false;
    };
    Entry& load(const std::string& name);

    std::filesystem::path folder_;
    JsonLimits limits_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace pb
