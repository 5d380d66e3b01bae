/*
 * Turns the JSON of one scene or template into a flat ObjectTree, in two stages. Reading walks the
 * objects, appends template copies and children to the tree, records ids and queues component
 * fields as pending. finish() then reads the queued values, when the ids of the file are known, so
 * a reference may point forward to an object further down. notes_ runs parallel to the tree's
 * objects and holds what messages and lookups need. Problems go to the error list and reading goes
 * on, except past the object limit, where full_ stops it and finish() returns an empty tree.
 */
#include "engine/scene/object_reader.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/data/call_name.h"
#include "engine/data/closest_name.h"
#include "engine/data/content_path.h"
#include "engine/data/quoted.h"
#include "engine/data/value_reader.h"
#include "engine/physics/collision_layers.h"
#include "engine/scene/template_library.h"
#include "engine/scene/template_parameters.h"

namespace pb {

namespace {

// Short sections for the engine components most objects carry.
struct Section {
    std::string_view key;
    std::string_view type;
};
// Each key is shorthand for an entry under "components", and both spellings end in readComponent.
// An object that gives "body" and also "Rigidbody2D" under "components" is therefore refused as
// naming one component twice.
constexpr Section kSections[] = {{"body", "Rigidbody2D"},
                                 {"collider", "Collider2D"},
                                 {"sprite", "SpriteRenderer"},
                                 {"audio", "AudioSource"},
                                 {"animator", "Animator"}};

const Section* findSection(std::string_view key) {
    for (const Section& s : kSections)
        if (s.key == key) return &s;
    return nullptr;
}

// Prefers the id over the name and skips empty or non-string values, so a broken "id" still leaves
// a usable label. An object with id "door" at root.children[2] becomes: object "door"
// (root.children[2]).
std::string makeLabel(const Json& object, const std::string& path) {
    for (const char* key : {"id", "name"}) {
        auto it = object.find(key);
        if (it != object.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            return "object " + inQuotes(it->get_ref<const std::string&>()) + " (" + path + ")";
    }
    return "object at " + path;
}

template <class Items, class Name>
std::vector<std::string> namesOf(const Items& items, Name name) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(name(item));
    return names;
}

std::vector<std::string> layerNames(const CollisionLayers& layers) {
    std::vector<std::string> names;
    for (int i = 0; i < layers.count(); ++i) names.push_back(layers.name(i));
    return names;
}

}  // namespace

// The queued fields keep pointers to values inside the document, so its JSON must stay alive and
// unchanged until finish() has run.
ObjectReader::ObjectReader(const JsonDocument& doc, TemplateLibrary& library, ErrorList& errors)
    : doc_(doc), library_(library), errors_(errors) {}

void ObjectReader::error(const Json& at, const std::string& label, std::string message) {
    errors_.add(doc_.line(at), label, std::move(message));
}

void ObjectReader::readRoot(const Json& object, const std::string& path) {
    read(object, -1, path);
}

// The flag lasts for one object: read() clears it before it reaches the children, so "parameters"
// is accepted at the root and is an unknown key further down.
void ObjectReader::readTemplateRoot(const Json& object) {
    templateRoot_ = true;
    read(object, -1, "root");
}

// The literal keys match what read() and readKey handle by name, so a key added there belongs here
// too. Section keys come from kSections and need no second entry.
bool ObjectReader::isObjectKey(std::string_view key) {
    for (const char* k : {"id", "name", "tag", "layer", "active", "position", "scale", "rotation",
                          "components", "children", "template", "overrides", "parameters"})
        if (key == k) return true;
    return findSection(key) != nullptr;
}

// Picks the template to copy once the object's parameters are known: the template itself when none
// are given, a variant from the library when some are, and null when a value does not fit or the
// variant has errors. Null makes read() put an opaque object in its place.
const TemplateEntry* ObjectReader::withParameters(const TemplateEntry& tmpl, const Json& object,
                                                  const std::string& label, const Row* row) {
    std::vector<std::pair<std::string, Json>> given;
    bool sound = true;
    for (const auto& [key, value] : object.items()) {
        const TemplateParameter* parameter = findParameter(tmpl.parameters(), key);
        if (!parameter) continue;
        if (std::string problem = parameterMismatch(*parameter, value); !problem.empty()) {
            error(value, label,
                  "parameter " + inQuotes(key) + " of template " + inQuotes(tmpl.name()) + ": " + problem);
            sound = false;
        }
        // A value that does not fit is still recorded. The row's value for the same parameter is
        // then not looked at, and `sound` already keeps the list from being used.
        given.emplace_back(key, value);
    }
    // What the copy's own keys give wins over the row; a row may hold values no template takes.
    auto givenHere = [&](std::string_view name) {
        return std::any_of(given.begin(), given.end(), [&](const auto& g) { return g.first == name; });
    };
    if (row) {
        for (const auto& [key, value] : row->values.items()) {
            const TemplateParameter* parameter = findParameter(tmpl.parameters(), key);
            if (!parameter || givenHere(key)) continue;
            // The row lies in another file, so the error stands at the object that repeats it and
            // names the row in its text.
            if (std::string problem = parameterMismatch(*parameter, value); !problem.empty()) {
                error(object, label,
                      row->where + ": parameter " + inQuotes(key) + " of template " + inQuotes(tmpl.name()) +
                          ": " + problem);
                sound = false;
            }
            given.emplace_back(key, value);
        }
        // A template that declares an "index" parameter gets the number of the copy, unless the
        // object or the row gives one. It counts the copies, not the rows: if "where" passes over
        // row 1, row 2 gives index 0.
        if (findParameter(tmpl.parameters(), "index") && !givenHere("index"))
            given.emplace_back("index", Json(row->index));
    }
    if (!sound) return nullptr;
    if (given.empty()) return &tmpl;
    const TemplateEntry& variant = library_.withParameters(tmpl, given);
    uses_.push_back(&variant);
    if (!variant.errors().empty()) {
        error(object, label,
              "template " + inQuotes(tmpl.name()) + " has errors with the parameters given here");
        return nullptr;
    }
    return &variant;
}

// Returns the rows of a table, for example the list under "waves" in waves.json, or null when it
// cannot be used. The outcome is kept by name, failures as an empty slot, so several objects using
// one broken table do not read it again or repeat its errors.
const Json* ObjectReader::tableRows(const Json& at, const std::string& name, const std::string& label) {
    const std::string file = name + ".json";
    auto [slot, added] = tables_.try_emplace(name);
    if (added) {
        // The table has its own error list because its line numbers mean nothing in this document.
        // Its problems are then reported at the "each" that asked for it.
        ErrorList problems(file);
        const ContentRoot& content = library_.content();
        if (auto text = readContentFile(content.folder() / file, content.limits().json.maxBytes, problems))
            slot->second = parseJson(*text, content.limits().json, problems);
        for (const ContentError& e : problems.errors()) error(at, label, "table " + e.text());
        // A table that parsed but reported a problem is dropped as a whole, so no copies are made
        // from half of its rows.
        if (slot->second && problems.size() == 0) {
            const Json& root = slot->second->root();
            auto rows = root.is_object() ? root.find(name) : root.end();
            if (rows == root.end() || !rows->is_array()) {
                error(at, label, "table " + file + " holds {" + inQuotes(name) + ": [row, ...]}");
                slot->second.reset();
            }
        } else {
            slot->second.reset();
        }
    }
    return slot->second ? &slot->second->root()[name] : nullptr;
}

// Reads the same object once for each chosen row, which makes sibling copies under one parent. The
// checks come first because a mistake in "each" or "where" would otherwise be reported again for
// each row.
void ObjectReader::readEach(const Json& object, int32_t parent, const std::string& path,
                            const std::string& label) {
    const Json& each = object["each"];
    if (!each.is_string() || !isIdentifierName(each.get_ref<const std::string&>()))
        return error(each, label,
                     "each: expected the name of a table beside the scenes, got " + describeJson(each));
    if (!object.contains("template"))
        return error(each, label, "\"each\" repeats a template copy; this object copies no template");
    if (object.contains("id"))
        return error(object["id"], label, "the copies of an \"each\" share no id; reach them by path");
    std::string where;
    if (auto it = object.find("where"); it != object.end()) {
        if (!it->is_string())
            return error(*it, label, "where: expected a key of the rows, got " + describeJson(*it));
        where = it->get<std::string>();
    }
    const std::string& name = each.get_ref<const std::string&>();
    const Json* rows = tableRows(each, name, label);
    if (!rows) return;
    int index = 0;
    for (size_t i = 0; i < rows->size() && !full_; ++i) {
        const Json& values = (*rows)[i];
        // "where" asks whether the key is there, not what it holds: a row with "boss": false is
        // still chosen by "where": "boss". Rows that are not objects are passed over without an
        // error.
        if (!values.is_object() || (!where.empty() && !values.contains(where))) continue;
        const Row row{values, "row " + std::to_string(i + 1) + " of " + name + ".json", index};
        // Handing over the row also tells read() that "each" has been dealt with; without it the
        // object would come straight back here. The message counts rows from 1 and the path counts
        // copies from 0, so if row 2 is left out, row 3 makes the copy [waves 1].
        read(object, parent, path + "[" + name + " " + std::to_string(index++) + "]", &row);
    }
}

// Must be asked before objects are added, with the size of the whole copy: at a limit of 20000, a
// tree of 19990 takes a template of 10 objects but not one of 11. The first refusal is reported
// and sets full_, and later ones stay silent.
bool ObjectReader::makeRoom(size_t count, int line, const std::string& label) {
    const size_t limit = library_.content().limits().maxObjects;
    if (tree_.objects.size() + count <= limit) return true;
    if (!full_)
        errors_.add(line, label,
                    "more than " + std::to_string(limit) +
                        " objects in one file, counting the copies of its templates");
    full_ = true;
    return false;
}

// Adds one object, or a whole template copy, to the tree and then applies the object's own keys to
// it. The new object takes the next free index and its children follow it, an order findPath
// relies on. A template that cannot be used still leaves a plain object here, so that the id and
// the children of this file are read and checked.
void ObjectReader::read(const Json& object, int32_t parent, const std::string& path, const Row* row) {
    if (!object.is_object()) {
        error(object, "object at " + path, "expected an object, got " + describeJson(object));
        return;
    }
    if (full_) return;
    const std::string label = makeLabel(object, path);
    if (!row && object.contains("each")) {
        if (templateRoot_)
            return error(object["each"], label,
                         "a template is one object; \"each\" repeats copies inside it");
        return readEach(object, parent, path, label);
    }
    if (!row && object.contains("where"))
        return error(object["where"], label,
                     "\"where\" chooses the rows of an \"each\"; this object has none");
    const bool templateRoot = std::exchange(templateRoot_, false);

    // A template copy comes first: the other keys of the object change the copy, or give the
    // template's parameters.
    uint32_t index = 0;
    bool copy = false;
    auto templateKey = object.find("template");
    const TemplateEntry* tmpl =
        templateKey == object.end() ? nullptr : useTemplate(*templateKey, label, true);
    // Taken from the template as named, before withParameters may replace it or return null. When
    // a parameter value is wrong, the parameter keys are still recognised below and are not
    // reported a second time as unknown keys.
    const TemplateParameters* parameters =
        tmpl && !tmpl->parameters().empty() ? &tmpl->parameters() : nullptr;
    if (parameters) tmpl = withParameters(*tmpl, object, label, row);
    if (tmpl) {
        if (!makeRoom(tmpl->tree().objects.size(), doc_.line(object), label)) return;
        index = tree_.append(tmpl->tree(), parent);
        copy = true;
    } else {
        if (!makeRoom(1, doc_.line(object), label)) return;
        index = uint32_t(tree_.objects.size());
        tree_.objects.emplace_back().parent = parent;
        tree_.objects.back().name = "object";
    }
    // Keeps notes_ as long as the tree. Objects that came inside a copy get blank notes, and
    // readOverrides gives them a label when it changes them.
    notes_.resize(tree_.objects.size());
    notes_[index].label = label;
    // Marks an object whose template was named but could not be used. What it should contain is
    // unknown, so resolveId and componentOf accept references into it and one bad template does
    // not cause a string of further errors.
    notes_[index].opaque = templateKey != object.end() && !tmpl;

    // Shared by the section keys and "components" of this object, which is how a type given in
    // both places is noticed.
    std::vector<TypeId> named;  // component types this file names on this object
    bool hasName = false;
    for (const auto& [key, value] : object.get_ref<const Json::object_t&>()) {
        if (key == "template" || key == "overrides" || (templateRoot && key == "parameters")) continue;
        if (row && (key == "each" || key == "where")) continue;
        if (parameters && findParameter(*parameters, key)) continue;
        hasName = hasName || key == "name";
        readKey(index, key, value, path, named, copy, parameters);
        if (full_) break;
    }
    // Last, so that a path may also name a child this copy adds.
    auto overrides = object.find("overrides");
    // When the template itself failed, the overrides are passed over silently: there are no inner
    // objects to find, and the template's error has been reported.
    if (overrides != object.end() && !full_) {
        if (templateKey == object.end())
            error(*overrides, label,
                  "\"overrides\" changes the objects inside a template copy; this object is none");
        else if (tmpl)
            readOverrides(index, *overrides, path);
    }
    // An object without a "name" key goes by its id, so id "gate" alone also gives the name "gate"
    // that paths look for. A sound copy keeps the name its template gave it.
    if (!hasName && !copy) {
        auto id = object.find("id");
        if (id != object.end() && id->is_string()) tree_.objects[index].name = id->get<std::string>();
    }
}

// Applies one key to an object of the tree, both for an object's own keys and for the changes
// under "overrides". A bad value is reported and leaves the object's earlier setting as it was,
// and the caller goes on to the next key. Component fields are merely queued here, since they may
// refer to ids not yet read.
void ObjectReader::readKey(uint32_t index, const std::string& key, const Json& value, const std::string& path,
                           std::vector<TypeId>& named, bool copy, const TemplateParameters* parameters) {
    // A copy: reading children grows the notes.
    const std::string label = notes_[index].label;
    std::string problem;
    auto fail = [&](const std::string& what) { error(value, label, what + ": " + problem); };
    // Good until an object is added. Reading "children" grows the tree and can move its objects,
    // so that branch works from the index and does not touch this pointer.
    ObjectDesc* d = &tree_.objects[index];

    if (key == "id") {
        auto id = readString(value, problem);
        if (!id || id->empty())
            return error(value, label, "an id is a non-empty string, got " + describeJson(value));
        // "#copy/Inner" reaches into a copy, so a slash in an id would be ambiguous.
        if (id->find('/') != std::string::npos)
            return error(value, label, "id " + inQuotes(*id) + " may not contain \"/\"");
        // The first use of an id keeps it, and a second one is reported with the line of the
        // first. References to that id go on resolving to the first object.
        auto [it, added] = ids_.try_emplace(*id, IdSite{index, doc_.line(value)});
        if (!added)
            error(value, label,
                  "id " + inQuotes(*id) + " is already used at line " + std::to_string(it->second.line));
    } else if (key == "name") {
        if (auto name = readString(value, problem))
            d->name = std::move(*name);
        else
            fail("name");
    } else if (key == "tag") {
        auto tag = readString(value, problem);
        if (!tag) return fail("tag");
        if (!library_.content().hasTag(*tag))
            return error(value, label,
                         "unknown tag " + inQuotes(*tag) + " (tags are declared in tags.json)" +
                             didYouMean(*tag, library_.content().tags()));
        // Objects without a tag are stored with an empty string, so "Untagged" is turned into that
        // once it has passed the check.
        d->tag = *tag == "Untagged" ? std::string() : std::move(*tag);
    } else if (key == "layer") {
        auto layer = readString(value, problem);
        if (!layer) return fail("layer");
        auto found = library_.content().layers().find(*layer);
        if (!found)
            return error(value, label,
                         "unknown collision layer " + inQuotes(*layer) +
                             didYouMean(*layer, layerNames(library_.content().layers())));
        d->layer = *found;
    } else if (key == "active") {
        if (auto active = readBool(value, problem))
            d->active = *active;
        else
            fail("active");
    } else if (key == "position" || key == "scale") {
        auto v = readVec2(value, problem);
        if (!v) return fail(key);
        (key == "position" ? d->position : d->scale) = *v;
    } else if (key == "rotation") {
        if (auto degrees = readFloat(value, problem))
            d->rotation = *degrees;
        else
            fail("rotation");
    } else if (key == "components") {
        if (!value.is_object())
            return error(value, label,
                         "components: expected an object of component types, got " + describeJson(value));
        for (const auto& [type, fields] : value.get_ref<const Json::object_t&>())
            readComponent(index, type, fields, {}, named, copy);
    } else if (const Section* section = findSection(key)) {
        readComponent(index, std::string(section->type), value, key, named, copy);
    } else if (key == "children") {
        if (!value.is_array())
            return error(value, label, "children: expected a list, got " + describeJson(value));
        // The index is passed as the parent because the tree is flat. The path grows with each
        // level, as in root.children[0].children[2], and stands in messages for objects with
        // neither id nor name.
        for (size_t i = 0; i < value.size() && !full_; ++i)
            read(value[i], int32_t(index), path + ".children[" + std::to_string(i) + "]");
    } else if (parameters) {
        // Objects that copy a template with parameters get a suggestion from the parameter names,
        // as the key may be a misspelt parameter.
        error(value, label,
              "unknown key " + inQuotes(key) + ", and no parameter of the template" +
                  didYouMean(key, namesOf(*parameters, [](const TemplateParameter& p) { return p.name; })));
    } else {
        error(value, label, "unknown key " + inQuotes(key));
    }
}

// Finds or adds the component and queues its fields by index; the values are not read yet. An
// unknown field is reported and the others are still queued.
void ObjectReader::readComponent(uint32_t index, const std::string& typeName, const Json& fields,
                                 const std::string& section, std::vector<TypeId>& named, bool copy) {
    const std::string& label = notes_[index].label;
    const ComponentTypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) {
        std::string where = section.empty() ? "" : " (for the " + inQuotes(section) + " section)";
        return error(fields, label,
                     "unknown component " + inQuotes(typeName) + where +
                         didYouMean(typeName, namesOf(TypeRegistry::instance().all(),
                                                      [](const ComponentTypeInfo* t) { return t->name; })));
    }
    // Compares with what this file has named on the object, not with what its template holds:
    // naming a component of the template is the normal way to change it.
    if (std::find(named.begin(), named.end(), type->id) != named.end())
        return error(fields, label, "component " + inQuotes(typeName) + " is given twice");
    named.push_back(type->id);

    // On a template copy the fields go to the component the template already has, if any.
    auto& components = tree_.objects[index].components;
    auto existing = copy ? std::find(components.begin(), components.end(), type) : components.end();
    // Worked out before the push below, which may invalidate `existing`. If the type is missing
    // from a list of 3, the distance is 3, exactly the place where push_back puts it.
    const auto component = uint32_t(existing - components.begin());
    // Added before the fields are checked, so references to this component still resolve when its
    // fields are malformed.
    if (existing == components.end()) components.push_back(type);

    if (!fields.is_object())
        return error(fields, label,
                     "component " + inQuotes(typeName) + ": expected an object of field values, got " +
                         describeJson(fields));
    for (const auto& [name, value] : fields.get_ref<const Json::object_t&>()) {
        const FieldInfo* field = type->findField(name);
        if (!field) {
            error(value, label,
                  "component " + inQuotes(typeName) + " has no field " + inQuotes(name) +
                      didYouMean(name, namesOf(type->fields, [](const FieldInfo& f) { return f.name; })));
            continue;
        }
        // Holds indices rather than pointers to the object and component, because both lists may
        // still grow and move before finish() reads the field.
        pending_.push_back({index, component, field, &value});
    }
}

// Changes objects that lie inside a template copy, each found by its path below the copy's root.
// The edits go to this copy's objects in the tree and leave the template as it is. The copy's
// label is taken by value because a "children" key in the changes adds objects and can move the
// notes.
void ObjectReader::readOverrides(uint32_t copy, const Json& overrides, const std::string& path) {
    const std::string copyLabel = notes_[copy].label;
    if (!overrides.is_object())
        return error(
            overrides, copyLabel,
            "overrides: expected an object of paths inside the copy, got " + describeJson(overrides));
    for (const auto& [inner, changes] : overrides.get_ref<const Json::object_t&>()) {
        std::string problem;
        auto target = findPath(copy, inner, "this copy", problem);
        if (!target) {
            error(changes, copyLabel, "overrides: " + problem);
            continue;
        }
        if (!changes.is_object()) {
            error(changes, copyLabel,
                  "overrides " + inQuotes(inner) + ": expected an object of changes, got " +
                      describeJson(changes));
            continue;
        }
        // Objects that came with the template have no label yet. A child added by this file
        // already has one from its own place in the file, and keeps it.
        if (notes_[*target].label.empty())
            notes_[*target].label = "object " + inQuotes(inner) + " inside " + copyLabel;
        const std::string innerPath = path + ".overrides." + inner;
        // Starts empty for each path, so a child added by this file may name a component itself
        // and have it changed here too. Overrides are queued later than the child's own fields, so
        // their values win in finish().
        std::vector<TypeId> named;
        for (const auto& [key, value] : changes.get_ref<const Json::object_t&>()) {
            if (key == "id" || key == "template" || key == "overrides") {
                error(value, notes_[*target].label,
                      inQuotes(key) + " cannot be given to an object inside a copy" +
                          (key == "id" ? std::string("; refer to it as \"#copy/path\"") : std::string()));
                continue;
            }
            readKey(*target, key, value, innerPath, named, true);
            if (full_) return;
        }
    }
}

// Checks a template name and asks the library for it. read() passes true for `include` because it
// copies the objects into this tree, while a field that holds a template passes false. Ready and
// Pending both give the entry back; the other results are reported at the name and give null.
const TemplateEntry* ObjectReader::useTemplate(const Json& name, const std::string& label, bool include) {
    if (!name.is_string()) {
        error(name, label, "expected a template name, got " + describeJson(name));
        return nullptr;
    }
    const auto& path = name.get_ref<const std::string&>();
    if (auto problem = checkContentName(path)) {
        error(name, label, "template name " + inQuotes(path) + " " + *problem);
        return nullptr;
    }
    auto use = library_.use(path, include);
    // Recorded before the result is looked at, so templates that turn out to be unusable are among
    // the uses as well. A template used many times is entered here once.
    if (use.entry && std::find(uses_.begin(), uses_.end(), use.entry) == uses_.end())
        uses_.push_back(use.entry);
    switch (use.result) {
        case TemplateLibrary::UseResult::Ready:
        case TemplateLibrary::UseResult::Pending:
            return use.entry;
        case TemplateLibrary::UseResult::NotFound:
            error(name, label,
                  "template " + inQuotes(path) + " not found (no file " + use.entry->file() + ")" +
                      didYouMean(path, library_.content().templateNames()));
            break;
        case TemplateLibrary::UseResult::Unsound:
            error(name, label, "template " + inQuotes(path) + " has errors");
            break;
        case TemplateLibrary::UseResult::Cycle:
            error(name, label, "template " + inQuotes(path) + " includes itself: " + use.chain);
            break;
        case TemplateLibrary::UseResult::TooDeep:
            error(name, label,
                  "templates nested more than " +
                      std::to_string(library_.content().limits().maxTemplateDepth) + " deep at " +
                      inQuotes(path));
            break;
    }
    return nullptr;
}

// Call it once, after the root has been read: it empties the pending list and moves the tree out.
// Its order matters, because the two checks at the end compare names that the loop has just
// written into the tree.
ObjectTree ObjectReader::finish() {
    // A file cut short at the object limit would only add errors about the ids it never reached.
    if (full_) return {};
    for (const PendingField& p : pending_) {
        auto setting = readField(p);
        if (!setting) continue;
        auto& fields = tree_.objects[p.object].fields;
        // A setting made here replaces the one a template gave the same field, along with its
        // links, so one field never ends up with two settings. Among several from this file, the
        // last one queued stands.
        auto same = std::find_if(fields.begin(), fields.end(), [&](const FieldSetting& s) {
            return s.component == setting->component && s.field == setting->field;
        });
        if (same != fields.end())
            *same = std::move(*setting);
        else
            fields.push_back(std::move(*setting));
    }
    // Both checks walk pending_ to find what this file set, so they must run before it is cleared.
    checkSpriteStates();
    checkShownStates();
    pending_.clear();
    return std::move(tree_);
}

void ObjectReader::checkSpriteStates() {
    // Either of the two may come from the template of a copy, so each pair is checked where this file
    // sets one of them; at the state when it sets both.
    std::set<std::pair<uint32_t, uint32_t>> checked;
    // States are walked first, so when a file sets both, the error stands at the state and the
    // recipe's turn is skipped. If the file sets the recipe alone and the state comes from a
    // template, the second pass reports it at the recipe.
    for (NameKind kind : {NameKind::SpriteState, NameKind::SpriteRecipe})
        for (const PendingField& p : pending_) {
            // The kind is tested before the pair is entered in `checked`. The other way round, an
            // unrelated field such as "order" would mark the component as done before its names
            // were compared.
            if (p.field->type.names != kind || !checked.emplace(p.object, p.component).second) continue;
            const std::string* recipe = nullptr;
            const std::string* state = nullptr;
            // Looks at the merged settings rather than the pending values, so that a name coming
            // from the template is seen too. A field whose value could not be read is not there,
            // and without both names there is nothing to compare.
            for (const FieldSetting& f : tree_.objects[p.object].fields) {
                const auto* text = std::get_if<std::string>(&f.value.value);
                if (f.component != p.component || !text) continue;
                if (f.field->type.names == NameKind::SpriteRecipe) recipe = text;
                if (f.field->type.names == NameKind::SpriteState) state = text;
            }
            if (!recipe || !state) continue;
            if (auto problem = library_.content().names().problem(NameKind::SpriteState, *state, *recipe))
                error(*p.value, notes_[p.object].label,
                      tree_.objects[p.object].components[p.component]->name + "." + p.field->name + ": " +
                          *problem);
        }
}

void ObjectReader::checkShownStates() {
    // An animator shows its states on the object's sprite, so each must be a state of the recipe;
    // checked where this file sets the controller or the recipe, as either may come from a template.
    // The error stands at the controller when this file sets it.
    std::set<uint32_t> checked;
    for (NameKind kind : {NameKind::Controller, NameKind::SpriteRecipe})
        for (const PendingField& p : pending_) {
            // Keyed by the object alone, unlike the check of sprite states, because the controller
            // and the recipe belong to different components of one object.
            if (p.field->type.names != kind || !checked.insert(p.object).second) continue;
            const std::string* recipe = nullptr;
            const std::string* controller = nullptr;
            for (const FieldSetting& f : tree_.objects[p.object].fields) {
                const auto* text = std::get_if<std::string>(&f.value.value);
                // An empty name counts as not set, so a sprite without a recipe or an animator
                // without a controller is not checked.
                if (!text || text->empty()) continue;
                if (f.field->type.names == NameKind::SpriteRecipe) recipe = text;
                if (f.field->type.names == NameKind::Controller) controller = text;
            }
            const NameCatalogue& names = library_.content().names();
            const std::vector<std::string>* shown = controller ? names.shownStates(*controller) : nullptr;
            if (!recipe || !shown) continue;
            for (const std::string& state : *shown)
                if (auto problem = names.problem(NameKind::SpriteState, state, *recipe)) {
                    error(*p.value, notes_[p.object].label,
                          "animator controller " + inQuotes(*controller) + " shows sprite state " +
                              inQuotes(state) + ", but " + *problem);
                    // One missing state is enough for an object; with the wrong recipe, most
                    // states of the controller might be reported one by one.
                    break;
                }
        }
}

// Reads one queued value into a setting, or reports it and returns nothing, in which case finish()
// leaves the field as the template had it. References found on the way collect in the setting's
// links, so they are dropped along with a setting that fails.
std::optional<FieldSetting> ObjectReader::readField(const PendingField& p) {
    const std::string& label = notes_[p.object].label;
    const FieldType& type = p.field->type;
    const std::string what = tree_.objects[p.object].components[p.component]->name + "." + p.field->name;
    FieldSetting setting{p.component, p.field, {}, {}};
    if (!type.list) {
        auto value = readElement(type, *p.value, -1, setting, what, label);
        if (!value) return std::nullopt;
        setting.value = std::move(*value);
        return setting;
    }
    if (!p.value->is_array()) {
        error(*p.value, label, what + ": expected a list, got " + describeJson(*p.value));
        return std::nullopt;
    }
    FieldList items;
    items.reserve(p.value->size());
    // Reading goes on after a bad element so that each bad one is reported, but the list is then
    // given up as a whole. Leaving out element 1 of 3 would shift element 2 and break the
    // positions noted in the links.
    bool ok = true;
    for (size_t i = 0; i < p.value->size(); ++i) {
        auto value = readElement(type, (*p.value)[i], int32_t(i), setting,
                                 what + "[" + std::to_string(i) + "]", label);
        if (value)
            items.push_back(std::move(*value));
        else
            ok = false;
    }
    if (!ok) return std::nullopt;
    setting.value = FieldValue{std::move(items)};
    return setting;
}

// Reads a single value, where `element` is its position in a list field or -1 outside one.
// References are stored as null pointers plus a link, because the tree holds descriptions and not
// live objects. A link {2, 7, 0} says that element 2 refers to component 0 of object 7; a last
// number of -1 means the object itself.
std::optional<FieldValue> ObjectReader::readElement(const FieldType& type, const Json& value, int32_t element,
                                                    FieldSetting& setting, const std::string& what,
                                                    const std::string& label) {
    switch (type.kind) {
        case FieldKind::ObjectRef: {
            auto target = resolveId(value, what, label);
            if (!target) return std::nullopt;
            setting.links.push_back({element, *target, -1});
            return FieldValue{static_cast<GameObject*>(nullptr)};
        }
        case FieldKind::ComponentRef: {
            auto target = resolveId(value, what, label);
            if (!target) return std::nullopt;
            auto component = componentOf(*target, type.refType);
            if (!component) {
                const std::string& typeName = TypeRegistry::instance().nameOf(type.refType);
                error(value, label,
                      what + ": " + value.get<std::string>() + " has no " +
                          (typeName.empty() ? std::string("such") : inQuotes(typeName)) + " component");
                return std::nullopt;
            }
            setting.links.push_back({element, *target, *component});
            return FieldValue{static_cast<Component*>(nullptr)};
        }
        case FieldKind::Template: {
            // Exactly one key is allowed, as in {"template": "effects/burst"}, so a field cannot
            // carry parameters or overrides along with the name.
            auto name = value.is_object() && value.size() == 1 ? value.find("template") : value.end();
            if (name == value.end()) {
                error(value, label, what + ": expected {\"template\": name}, got " + describeJson(value));
                return std::nullopt;
            }
            const TemplateEntry* tmpl = useTemplate(*name, label, false);
            if (!tmpl) return std::nullopt;
            return FieldValue{Prefab{tmpl}};
        }
        case FieldKind::Binding:
            return readBinding(value, element, setting, what, label);
        case FieldKind::Record:
            return readRecord(*type.record, value, setting, what, label);
        default: {
            std::string problem;
            // The kind of name goes along with the catalogue, so that text which must name
            // something, such as a sound clip or a scene, can be checked while it is read.
            auto plain = readPlainValue(type.kind, value, problem, {type.names, &library_.content().names()});
            if (!plain) error(value, label, what + ": " + problem);
            return plain;
        }
    }
}

// Reads an object into a list of values in the order in which the record declares its fields,
// whatever the order in the file. A mistake in one field does not stop the others from being
// checked, but the record is then refused as a whole.
std::optional<FieldValue> ObjectReader::readRecord(const RecordInfo& record, const Json& value,
                                                   FieldSetting& setting, const std::string& what,
                                                   const std::string& label) {
    if (!value.is_object()) {
        error(value, label,
              what + ": expected a " + record.name + " {field: value, ...}, got " + describeJson(value));
        return std::nullopt;
    }
    // Has a place for each declared field from the start, so those the file leaves out stay as
    // default-constructed values.
    FieldList items(record.fields.size());
    bool ok = true;
    for (const auto& [key, part] : value.get_ref<const Json::object_t&>()) {
        const RecordFieldInfo* field = record.findField(key);
        if (!field) {
            std::vector<std::string> names;
            for (const RecordFieldInfo& f : record.fields) names.push_back(f.name);
            error(part, label,
                  what + ": a " + record.name + " has no field " + inQuotes(key) + didYouMean(key, names));
            ok = false;
            continue;
        }
        const FieldType& type = field->type;
        const std::string inner = what + "." + key;
        // A link can name a position in a list field but not a field within a record, so a
        // reference in here could not be tied to its place.
        if (type.kind == FieldKind::ObjectRef || type.kind == FieldKind::ComponentRef ||
            type.kind == FieldKind::Binding) {
            error(part, label, inner + ": a " + record.name + " holds no references");
            ok = false;
            continue;
        }
        std::optional<FieldValue> read;
        if (!type.list) {
            read = readElement(type, part, -1, setting, inner, label);
        } else if (!part.is_array()) {
            error(part, label, inner + ": expected a list, got " + describeJson(part));
        } else {
            FieldList list;
            for (size_t i = 0; i < part.size(); ++i) {
                auto element =
                    readElement(type, part[i], -1, setting, inner + "[" + std::to_string(i) + "]", label);
                if (!element) break;
                list.push_back(std::move(*element));
            }
            // The loop stops at the first bad element, so a full count means that each one was
            // read. An empty list passes as 0 == 0 and gives an empty value rather than an error.
            if (list.size() == part.size()) read = FieldValue{std::move(list)};
        }
        if (!read) {
            ok = false;
            continue;
        }
        // `field` points into the record's own list, so the difference is its place there: the
        // third declared field goes to items[2].
        items[size_t(field - record.fields.data())] = std::move(*read);
    }
    if (!ok) return std::nullopt;
    return FieldValue{std::move(items)};
}

// Reads a call such as {"target": "#door", "call": "Type.Operation"}, with "arg" where the
// operation takes one. The target must resolve and carry the named component before the argument
// is looked at.
std::optional<FieldValue> ObjectReader::readBinding(const Json& value, int32_t element, FieldSetting& setting,
                                                    const std::string& what, const std::string& label) {
    if (!value.is_object()) {
        error(value, label,
              what + ": expected {\"target\": \"#id\", \"call\": \"Type.Operation\"}, got " +
                  describeJson(value));
        return std::nullopt;
    }
    for (const auto& [key, part] : value.get_ref<const Json::object_t&>())
        if (key != "target" && key != "call" && key != "arg") {
            error(part, label, what + ": unknown key " + inQuotes(key) + " in a call");
            return std::nullopt;
        }
    auto targetKey = value.find("target");
    auto callKey = value.find("call");
    if (targetKey == value.end() || callKey == value.end() || !callKey->is_string()) {
        error(value, label, what + ": a call needs \"target\": \"#id\" and \"call\": \"Type.Operation\"");
        return std::nullopt;
    }
    auto target = resolveId(*targetKey, what, label);
    if (!target) return std::nullopt;

    const auto& call = callKey->get_ref<const std::string&>();
    std::string problem;
    auto named = findCall(call, problem);
    if (!named) {
        error(*callKey, label, what + ": " + problem);
        return std::nullopt;
    }
    const ComponentTypeInfo* type = named->type;
    const OperationInfo* operation = named->operation;
    // A target whose template could not be used passes this test, since componentOf answers 0 for
    // it.
    if (!componentOf(*target, type->id)) {
        error(*targetKey, label,
              what + ": " + targetKey->get<std::string>() + " has no " + inQuotes(type->name) + " component");
        return std::nullopt;
    }

    OpArg arg;
    auto argKey = value.find("arg");
    // The argument has to match the operation both ways: one given to an operation that takes none
    // is refused, just like one that is missing.
    if (operation->arg == ArgKind::None && argKey != value.end()) {
        error(*argKey, label, what + ": " + call + " takes no argument");
        return std::nullopt;
    }
    if (operation->arg != ArgKind::None) {
        if (argKey == value.end()) {
            error(value, label, what + ": " + call + " needs " + argKindName(operation->arg) + " \"arg\"");
            return std::nullopt;
        }
        auto read =
            readArgument(operation->arg, *argKey, problem, {operation->names, &library_.content().names()});
        if (!read) {
            error(*argKey, label, what + ": the argument of " + call + ": " + problem);
            return std::nullopt;
        }
        arg = std::move(*read);
    }
    // Linked last, once nothing more can fail. The link names just the object, and the component's
    // type travels in the binding itself.
    setting.links.push_back({element, *target, -1});
    return FieldValue{Binding{{}, type->id, operation, std::move(arg)}};
}

// Turns "#id" or "#id/path" into an object's index. The id must belong to this file: ids given
// inside a template are not known here, and its objects are reached by path through the copy.
std::optional<uint32_t> ObjectReader::resolveId(const Json& value, const std::string& what,
                                                const std::string& label) {
    if (!value.is_string() || value.get_ref<const std::string&>().size() < 2 ||
        value.get_ref<const std::string&>()[0] != '#') {
        error(value, label, what + ": expected a reference \"#id\", got " + describeJson(value));
        return std::nullopt;
    }
    const auto& text = value.get_ref<const std::string&>();
    const size_t slash = text.find('/');
    // For "#gate/Hinge" the slash is at 5, so 4 characters from position 1 give "gate"; the rest,
    // "Hinge", is left for findPath. Ids may not contain a slash, so the first one always ends the
    // id.
    const std::string id = text.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    auto it = ids_.find(id);
    if (it == ids_.end()) {
        error(value, label, what + ": no object with id " + inQuotes(id) + " in this file");
        return std::nullopt;
    }
    // For an object whose template failed, a path cannot be followed, so the object itself stands
    // in for whatever lies below it.
    if (slash == std::string::npos || notes_[it->second.object].opaque) return it->second.object;
    std::string problem;
    auto inner =
        findPath(it->second.object, std::string_view(text).substr(slash + 1), inQuotes("#" + id), problem);
    if (!inner) error(value, label, what + ": " + problem);
    return inner;
}

// Follows a path of names down from `root`, one level of children at a time, and returns the index
// of the last object. On failure it fills `problem` and leaves the reporting to the caller, who
// knows where the path was written.
std::optional<uint32_t> ObjectReader::findPath(uint32_t root, std::string_view path, const std::string& where,
                                               std::string& problem) const {
    // Everything read under an object of this file follows it in one run, the children its copy's
    // overrides add included, so the run ends at the first object that hangs elsewhere. (An object
    // inside a copy may have such children after its later siblings, so only the root's run holds.)
    const auto& objects = tree_.objects;
    // With root 4 and the parents of objects 5, 6 and 7 being 4, 5 and -1, the run ends at 7.
    auto end = uint32_t(root + 1);
    while (end < objects.size() && objects[end].parent >= int32_t(root)) ++end;
    uint32_t at = root;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        // `name` is the step being taken and `walked` the path up to and including it. For
        // "Gun/Barrel" the first turn has "Gun" in both, and the second has "Barrel" and
        // "Gun/Barrel".
        const std::string_view name =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        const std::string_view walked = path.substr(0, slash);
        std::optional<uint32_t> found;
        int count = 0;
        // The search can start after `at` because an object is always added later than its parent.
        // It goes on past the first match to count namesakes: siblings may share a name, and
        // picking one silently could change the wrong object.
        for (auto i = uint32_t(at + 1); i < end; ++i)
            if (objects[i].parent == int32_t(at) && objects[i].name == name) {
                if (!found) found = i;
                ++count;
            }
        if (count > 1) {
            problem = "path " + inQuotes(walked) + " inside " + where +
                      " is ambiguous: " + std::to_string(count) + " objects there are named " +
                      inQuotes(name);
            return std::nullopt;
        }
        if (!found) {
            // Every path below the root, for the nearest one to the path that was meant.
            std::vector<std::string> paths;
            // paths[k] belongs to object root + 1 + k, and a parent comes before its children, so
            // its path is already there. With root 4, object 6 under object 5 takes paths[0] and
            // adds its own name.
            for (auto i = uint32_t(root + 1); i < end; ++i) {
                const auto parent = uint32_t(objects[i].parent);
                paths.push_back(parent == root ? objects[i].name
                                               : paths[parent - root - 1] + "/" + objects[i].name);
            }
            problem = "no object " + inQuotes(walked) + " inside " + where;
            if (auto near = closestName(path, paths)) problem += " (did you mean " + inQuotes(*near) + "?)";
            return std::nullopt;
        }
        at = *found;
        if (slash == std::string_view::npos) return at;
        start = slash + 1;
    }
}

// Gives the position of the first component of exactly this type in the object's list, which is
// the number a link stores.
std::optional<int32_t> ObjectReader::componentOf(uint32_t object, TypeId type) const {
    // Whatever an unreadable template held is unknown; its own error says enough.
    if (notes_[object].opaque) return 0;
    const auto& components = tree_.objects[object].components;
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]->id == type) return int32_t(i);
    return std::nullopt;
}

}  // namespace pb
