/*
 * Reads build.json into the ordered list of scene names and looks names up by index and back. A
 * bad entry is reported with its line and skipped, so one mistake does not hide the next; the
 * entries after it then move up by one index.
 */
#include "engine/scene/build_list.h"

#include <algorithm>

#include "engine/data/content_path.h"
#include "engine/data/json_reader.h"
#include "engine/scene/content_root.h"

namespace pb {

BuildList BuildList::load(const ContentRoot& content, ContentErrors& errors) {
    const auto file = content.folder() / "build.json";
    ErrorList list(displayPath(file));
    BuildList build;
    auto text = readContentFile(file, content.limits().json.maxBytes, list);
    auto doc = text ? parseJson(*text, content.limits().json, list) : std::nullopt;
    if (doc && !doc->root().is_array())
        list.add(doc->line(doc->root()), {}, "expected a list of scene names");
    if (doc && doc->root().is_array()) {
        for (const Json& item : doc->root()) {
            const int line = doc->line(item);
            if (!item.is_string()) {
                list.add(line, {}, "expected a scene name, got " + describeJson(item));
                continue;
            }
            const auto& name = item.get_ref<const std::string&>();
            // The name is checked before sceneFile turns it into a path. The duplicate test sees
            // only names already accepted, so a name without a file that is listed twice is
            // reported as missing both times.
            if (auto problem = checkContentName(name)) {
                list.add(line, {}, "scene name \"" + name + "\" " + *problem);
            } else if (build.indexOf(name) >= 0) {
                list.add(line, {}, "scene \"" + name + "\" is listed twice");
            } else if (std::error_code ec; !std::filesystem::is_regular_file(content.sceneFile(name), ec)) {
                list.add(line, {},
                         "scene \"" + name + "\" has no file " + displayPath(content.sceneFile(name)));
            } else {
                build.scenes_.push_back(name);
            }
        }
    }
    append(errors, list.take());
    return build;
}

int BuildList::indexOf(std::string_view scene) const {
    auto it = std::find(scenes_.begin(), scenes_.end(), scene);
    return it == scenes_.end() ? -1 : int(it - scenes_.begin());
}

const std::string& BuildList::name(int index) const {
    // A static string, so that the returned reference stays valid when the index is out of range.
    static const std::string none;
    return index >= 0 && index < size() ? scenes_[size_t(index)] : none;
}

}  // namespace pb
