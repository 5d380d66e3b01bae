#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/content_error.h"

namespace pb {

class ContentRoot;

// The scenes of the game in build order (build.json): a scene's build index is its place in the list.
// The main menu comes first, then the levels in the order of the level-select buttons, then the other
// menus.
class BuildList {
public:
    // Reads build.json from the content folder. A missing or broken file, a name given twice or a
    // name with no scene file is an error; the list keeps the names that are sound.
    static BuildList load(const ContentRoot& content, ContentErrors& errors);

    int size() const { return int(scenes_.size()); }
    // -1 when the scene is not in the list.
    int indexOf(std::string_view scene) const;
    // The name at a build index; empty when there is none.
    const std::string& name(int index) const;
    const std::vector<std::string>& scenes() const { return scenes_; }

private:
    std::vector<std::string> scenes_;
};

}  // namespace pb
