#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/data/content_error.h"
#include "engine/scene/content_root.h"
#include "engine/scene/object_tree.h"
#include "engine/scene/template_parameters.h"

namespace pb {

// A template read from content and checked once; every copy is built from this description. Entries
// live as long as their library, so Prefab fields may point at them from any scene.
class TemplateEntry final : public ObjectTemplate {
public:
    const std::string& name() const override { return name_; }
    GameObject& build(World& world, GameObject* parent) const override;

    const std::string& file() const { return file_; }
    const ObjectTree& tree() const { return tree_; }
    // What a copy may give, with the values this entry was read with.
    const TemplateParameters& parameters() const { return parameters_; }
    const ContentErrors& errors() const { return errors_; }

private:
    friend class TemplateLibrary;
    enum class State : uint8_t { New, Queued, Reading, Read };

    std::string name_;
    std::string file_;
    State state_ = State::New;
    bool found_ = false;
    ContentErrors errors_;  // of its own file
    ObjectTree tree_;
    std::vector<const TemplateEntry*> uses_;  // the templates it includes or names in fields
    TemplateParameters parameters_;
    bool variant_ = false;  // read with parameters a copy gave, for that copy's kind alone
};

// Every template read so far, by name ("effects/burst" is templates/effects/burst.json).
class TemplateLibrary {
public:
    explicit TemplateLibrary(const ContentRoot& content) : content_(content) {}
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    const ContentRoot& content() const { return content_; }

    // The template, read and checked on first use; null when it, or any template it reaches, is
    // unsound, and then `errors` gets the errors of each of those files.
    const TemplateEntry* load(std::string_view name, ContentErrors& errors);
    Prefab prefab(std::string_view name, ContentErrors& errors) { return Prefab{load(name, errors)}; }
    size_t size() const { return entries_.size(); }
    // Every template read and found sound so far.
    std::vector<const TemplateEntry*> loaded() const;

    // ---- for the readers of content files ----

    enum class UseResult { Ready, Pending, NotFound, Unsound, Cycle, TooDeep };
    struct Use {
        const TemplateEntry* entry = nullptr;
        UseResult result = UseResult::Ready;
        std::string chain;  // for a cycle: "a -> b -> a"
    };
    // A template named by a file being read. An included template is copied into that file, so it is
    // read at once and must be complete: one still being read is a cycle. A template named in a field
    // only has to be sound by the time a copy is built: if its file exists it is queued (Pending) and
    // read by readQueued, so fields may name templates in any cycle.
    Use use(std::string_view name, bool include);
    // The template read again with the parameters a copy gives in place of its own values. Copies
    // that give the same values share one entry.
    const TemplateEntry& withParameters(const TemplateEntry& tmpl,
                                        const std::vector<std::pair<std::string, Json>>& given);
    // Reads the queued templates, and those they queue. Whoever starts reading a file calls this when
    // it is done, before collectErrors.
    void readQueued();

    // Appends the errors of every unsound template reachable from `uses`, each once.
    static void collectErrors(std::span<const TemplateEntry* const> uses, ContentErrors& out);

private:
    TemplateEntry& entry(std::string_view name);
    void read(TemplateEntry& entry, const std::vector<std::pair<std::string, Json>>& given = {});

    const ContentRoot& content_;
    std::unordered_map<std::string, std::unique_ptr<TemplateEntry>> entries_;
    std::vector<const TemplateEntry*> reading_;  // the chain of templates being read, outermost first
    std::vector<TemplateEntry*> queue_;
};

}  // namespace pb
