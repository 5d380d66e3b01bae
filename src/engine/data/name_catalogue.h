#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/registry.h"

namespace pb {

// The names content may use, by kind: the sprite recipes and their states, the clips, the animator
// controllers, the key names, the scenes of the build list. The readers of content files check every
// name a field or argument declares (see NameKind) against it. A kind nobody filled in is not checked,
// so a loader given only part of a content folder still reads it.
class NameCatalogue {
public:
    // The valid names of a kind, in their order (a scene's place is its build index). `scope` is the
    // name they belong to for kinds that live inside another (the states of one sprite recipe).
    // `looseCase` compares ignoring case and reading '_' as ' ', as key names are read.
    void set(NameKind kind, std::vector<std::string> names, std::string scope = {}, bool looseCase = false);
    bool has(NameKind kind) const;

    // What is wrong with `name`, if anything: `no sprite recipe "flor" (did you mean "floor"?)`. An
    // empty name is the field's "none" and always passes, as does a kind or scope with no list.
    std::optional<std::string> problem(NameKind kind, std::string_view name,
                                       std::string_view scope = {}) const;
    // The name's place in its list, or -1.
    int indexOf(NameKind kind, std::string_view name) const;
    // How many names a kind has; -1 when it has no list.
    int size(NameKind kind) const;

    // The sprite states an animator controller shows, one per state of it; null for a controller
    // nobody listed (a faulty one, or a partial content folder).
    void setShownStates(std::string controller, std::vector<std::string> states);
    const std::vector<std::string>* shownStates(std::string_view controller) const;

private:
    struct Names {
        std::vector<std::string> names;
        bool looseCase = false;
    };
    const Names* find(NameKind kind, std::string_view scope) const;

    std::map<std::pair<NameKind, std::string>, Names, std::less<>> lists_;
    std::map<std::string, std::vector<std::string>, std::less<>> shown_;
};

}  // namespace pb
