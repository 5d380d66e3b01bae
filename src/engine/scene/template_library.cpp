/*
 * Reads template files on demand and keeps them as entries that are read once and then shared. A
 * request goes through use, which either reads the template at once or queues it for readQueued to
 * handle later. Reading is recursive, since the reader of one file can ask for other templates,
 * and reading_ holds the chain in progress so that cycles and excess depth are noticed. Errors
 * stay with the entry whose file caused them until collectErrors gathers them by following uses_.
 */
#include "engine/scene/template_library.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/scratch.h"
#include "engine/core/world.h"
#include "engine/data/content_path.h"
#include "engine/scene/object_reader.h"

namespace pb {

GameObject& TemplateEntry::build(World& world, GameObject* parent) const {
    static thread_local Scratch<GameObject*> scratch;
    auto created = scratch.take();
    tree_.build(world, parent, *created);
    // Parents come before children in the tree, so the first object created is the template's
    // root. The tree must hold at least one object.
    return *created->front();
}

const TemplateEntry* TemplateLibrary::load(std::string_view name, ContentErrors& errors) {
    if (auto problem = checkContentName(name)) {
        errors.push_back({displayPath(content_.folder() / "templates"),
                          0,
                          0,
                          {},
                          "template name \"" + std::string(name) + "\" " + *problem});
        return nullptr;
    }
    Use use = this->use(name, true);
    readQueued();
    // A missing file leaves its entry's error list empty, so collectErrors would report nothing
    // for it.
    if (use.result == UseResult::NotFound) {
        errors.push_back({use.entry->file(), 0, 0, {}, "file not found"});
        return nullptr;
    }
    // The caller's list may already hold errors, so success means that it did not grow.
    const size_t before = errors.size();
    const TemplateEntry* root[] = {use.entry};
    collectErrors(root, errors);
    return errors.size() == before ? use.entry : nullptr;
}

TemplateEntry& TemplateLibrary::entry(std::string_view name) {
    auto [it, added] = entries_.try_emplace(std::string(name));
    if (added) {
        // Held by pointer, so the entry keeps its address as the map grows; reading_, queue_ and
        // uses_ rely on that.
        it->second = std::make_unique<TemplateEntry>();
        it->second->name_ = it->first;
        it->second->file_ = displayPath(content_.templateFile(name));
    }
    return *it->second;
}

TemplateLibrary::Use TemplateLibrary::use(std::string_view name, bool include) {
    TemplateEntry& e = entry(name);
    if (e.state_ == TemplateEntry::State::Reading) {
        if (!include) return {&e, UseResult::Pending, {}};
        std::string chain;
        // Starts at the earlier use of this template: with a, b and c being read and c including
        // b, the chain is "b -> c -> b".
        for (auto it = std::find(reading_.begin(), reading_.end(), &e); it != reading_.end(); ++it)
            chain += (*it)->name() + " -> ";
        return {&e, UseResult::Cycle, chain + e.name()};
    }
    if (e.state_ == TemplateEntry::State::New && !include) {
        std::error_code ec;
        e.found_ = std::filesystem::exists(content_.templateFile(name), ec);
        if (!e.found_) {
            // Marked as read with found_ false, so later uses answer NotFound without queuing it.
            e.state_ = TemplateEntry::State::Read;
            return {&e, UseResult::NotFound, {}};
        }
        e.state_ = TemplateEntry::State::Queued;
        queue_.push_back(&e);
    }
    if (e.state_ == TemplateEntry::State::Queued && !include) return {&e, UseResult::Pending, {}};
    if (e.state_ != TemplateEntry::State::Read) {
        // The state is left as it was, so a shorter chain can still read this template later.
        if (int(reading_.size()) >= content_.limits().maxTemplateDepth) return {&e, UseResult::TooDeep, {}};
        read(e);
    }
    if (!e.found_) return {&e, UseResult::NotFound, {}};
    if (!e.errors_.empty()) return {&e, UseResult::Unsound, {}};
    return {&e, UseResult::Ready, {}};
}

void TemplateLibrary::read(TemplateEntry& e, const std::vector<std::pair<std::string, Json>>& given) {
    // Set before the file is parsed, so that a use of this template from inside its own read is
    // seen as a cycle.
    e.state_ = TemplateEntry::State::Reading;
    reading_.push_back(&e);
    const auto path = content_.templateFile(e.name());
    std::error_code ec;
    e.found_ = std::filesystem::exists(path, ec);
    if (e.found_) {
        ErrorList errors(e.file_);
        auto text = readContentFile(path, content_.limits().json.maxBytes, errors);
        auto doc = text ? parseJson(*text, content_.limits().json, errors) : std::nullopt;
        if (doc) {
            e.parameters_ = readTemplateParameters(*doc, errors);
            // Given values replace the defaults before any string is worked out. A given name that
            // the template does not declare has no effect here.
            for (const auto& [name, value] : given)
                for (TemplateParameter& p : e.parameters_)
                    if (p.name == name) p.value = value;
            // Without parameters, strings that begin with "$" or "=" stay plain text.
            if (!e.parameters_.empty()) applyTemplateParameters(*doc, e.parameters_, errors);
            ObjectReader reader(*doc, *this, errors);
            reader.readTemplateRoot(doc->root());
            e.tree_ = reader.finish();
            e.uses_ = reader.uses();
        }
        e.errors_ = errors.take();
    }
    reading_.pop_back();
    e.state_ = TemplateEntry::State::Read;
}

const TemplateEntry& TemplateLibrary::withParameters(const TemplateEntry& tmpl,
                                                     const std::vector<std::pair<std::string, Json>>& given) {
    // No file name holds a "?": the key cannot meet a template's own.
    std::string key = tmpl.name() + "?";
    for (const auto& [name, value] : given) key += name + "=" + value.dump() + "&";
    // The reference stays valid while read adds entries, since a growing unordered_map does not
    // move its elements.
    auto& slot = entries_[key];
    if (!slot) {
        slot = std::make_unique<TemplateEntry>();
        slot->name_ = tmpl.name();
        slot->file_ = tmpl.file();
        slot->variant_ = true;
        read(*slot, given);
    }
    return *slot;
}

std::vector<const TemplateEntry*> TemplateLibrary::loaded() const {
    std::vector<const TemplateEntry*> sound;
    // Checks each entry's own errors without following uses_. Variants are left out, as they carry
    // the name of the template they came from.
    for (const auto& [name, e] : entries_)
        if (e->state_ == TemplateEntry::State::Read && e->found_ && e->errors_.empty() && !e->variant_)
            sound.push_back(e.get());
    return sound;
}

void TemplateLibrary::readQueued() {
    // Front to back: the queue grows while it is read.
    for (size_t i = 0; i < queue_.size(); ++i)
        if (queue_[i]->state_ == TemplateEntry::State::Queued) read(*queue_[i]);
    queue_.clear();
}

void TemplateLibrary::collectErrors(std::span<const TemplateEntry* const> uses, ContentErrors& out) {
    std::vector<const TemplateEntry*> stack(uses.begin(), uses.end());
    // Fields can make templates name one another in a cycle; this set ends the walk.
    std::unordered_set<const TemplateEntry*> seen;
    while (!stack.empty()) {
        const TemplateEntry* e = stack.back();
        stack.pop_back();
        if (!seen.insert(e).second) continue;
        append(out, e->errors_);
        stack.insert(stack.end(), e->uses_.begin(), e->uses_.end());
    }
}

}  // namespace pb
