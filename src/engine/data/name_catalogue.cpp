/*
 * Keeps lists of valid names under a pair of kind and scope, and checks names against them.
 * Setting a list replaces the earlier one for the same pair, and lookups by index or size use the
 * list with the empty scope. A failed check joins a sentence worded for the kind with a hint drawn
 * from the same list. The states shown by controllers sit in a separate map that the checks do not
 * consult.
 */
#include "engine/data/name_catalogue.h"

#include <algorithm>
#include <cctype>

#include "engine/data/closest_name.h"

namespace pb {

namespace {

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// "Left_Shift" and "left shift" are equal here. The sizes are compared first because std::equal
// takes the length from `a` alone and would read past a shorter `b`.
bool sameLoosely(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return c == '_' ? ' ' : char(std::tolower(static_cast<unsigned char>(c))); };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

std::string unknown(NameKind kind, std::string_view name, std::string_view scope) {
    switch (kind) {
        case NameKind::SpriteRecipe:
            return "no sprite recipe " + inQuotes(name) + " in sprites/";
        case NameKind::SpriteState:
            return "sprite recipe " + inQuotes(scope) + " has no state " + inQuotes(name);
        case NameKind::Clip:
            return "no sound clip " + inQuotes(name) + " in sounds/";
        case NameKind::Controller:
            return "no animator controller " + inQuotes(name) + " in animators/";
        case NameKind::Key:
            return "no key named " + inQuotes(name);
        case NameKind::PadButton:
            return "no gamepad button named " + inQuotes(name);
        case NameKind::Scene:
            return "no scene " + inQuotes(name) + " in build.json";
        case NameKind::None:
            break;
    }
    return "unknown name " + inQuotes(name);
}

// A linear search that returns the first match, so a repeated name keeps its earliest index.
int position(const std::vector<std::string>& names, bool looseCase, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (looseCase ? sameLoosely(names[i], name) : names[i] == name) return int(i);
    return -1;
}

}  // namespace

void NameCatalogue::set(NameKind kind, std::vector<std::string> names, std::string scope, bool looseCase) {
    lists_.insert_or_assign({kind, std::move(scope)}, Names{std::move(names), looseCase});
}

bool NameCatalogue::has(NameKind kind) const {
    // Keys sort by kind and then scope, and the empty scope sorts first. The first key not below
    // this one therefore belongs to the kind if it has a list under any scope.
    auto it = lists_.lower_bound(std::pair<NameKind, std::string>{kind, std::string()});
    return it != lists_.end() && it->first.first == kind;
}

const NameCatalogue::Names* NameCatalogue::find(NameKind kind, std::string_view scope) const {
    auto it = lists_.find(std::pair<NameKind, std::string>{kind, std::string(scope)});
    return it == lists_.end() ? nullptr : &it->second;
}

int NameCatalogue::indexOf(NameKind kind, std::string_view name) const {
    const Names* list = find(kind, {});
    return list ? position(list->names, list->looseCase, name) : -1;
}

int NameCatalogue::size(NameKind kind) const {
    const Names* list = find(kind, {});
    // A list that was set but is empty gives 0, unlike a kind with no list.
    return list ? int(list->names.size()) : -1;
}

std::optional<std::string> NameCatalogue::problem(NameKind kind, std::string_view name,
                                                  std::string_view scope) const {
    const Names* list = find(kind, scope);
    // An empty list still counts as a list: every name except the empty one is then reported as
    // unknown.
    if (name.empty() || !list || position(list->names, list->looseCase, name) >= 0) return std::nullopt;
    return unknown(kind, name, scope) + didYouMean(name, list->names);
}

void NameCatalogue::setShownStates(std::string controller, std::vector<std::string> states) {
    shown_.insert_or_assign(std::move(controller), std::move(states));
}

// The pointer leads into the map, so setting the same controller again changes what it shows.
const std::vector<std::string>* NameCatalogue::shownStates(std::string_view controller) const {
    auto it = shown_.find(controller);
    return it == shown_.end() ? nullptr : &it->second;
}

}  // namespace pb
