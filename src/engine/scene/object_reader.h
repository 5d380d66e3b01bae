#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/content_error.h"
#include "engine/data/json_reader.h"
#include "engine/scene/object_tree.h"
#include "engine/scene/template_parameters.h"

namespace pb {

class TemplateLibrary;
class TemplateEntry;

// Reads the objects of one content file into a tree, checking every name against the component
// registry, the declared tags and layers, the file's own ids and the templates it uses. Objects come
// first; fields are read in `finish`, once every object and component of the file is known, so a
// reference may point forwards.
class ObjectReader {
public:
    ObjectReader(const JsonDocument& doc, TemplateLibrary& library, ErrorList& errors);

    // Reads `object` and everything under it as one root of the tree; `path` names it in errors
    // ("objects[2]", "root").
    void readRoot(const Json& object, const std::string& path);
    // Reads a template file's one object, whose "parameters" the library has applied already.
    void readTemplateRoot(const Json& object);
    ObjectTree finish();
    // The templates the file includes or names in fields.
    const std::vector<const TemplateEntry*>& uses() const { return uses_; }
    // A key an object may have, which a parameter's name would hide.
    static bool isObjectKey(std::string_view key);

private:
    struct ObjectNotes {
        std::string label;    // `object "pack3" (objects[2])`; empty for the inside of a template copy
        bool opaque = false;  // its template could not be read, so its components are unknown
    };
    struct PendingField {
        uint32_t object;
        uint32_t component;
        const FieldInfo* field;
        const Json* value;
    };
    struct IdSite {
        uint32_t object;
        int line;
    };

    // A copy made for one row of a table (see readEach): its values and its place among the copies.
    struct Row {
        const Json& values;
        std::string where;  // "row 3 of guns.json"
        int index;
    };

    void read(const Json& object, int32_t parent, const std::string& path, const Row* row = nullptr);
    // `{"each": "guns", "where": "key", "template": ...}`: one copy of the template per row of the
    // table guns.json (`{"guns": [row, ...]}`) that has the key `where`, the row's values giving
    // the template's parameters of their names, and the copy's place among them the parameter `index`.
    void readEach(const Json& object, int32_t parent, const std::string& path, const std::string& label);
    // The rows of the table `name`; null, with its error given at `at`, when it cannot be read.
    const Json* tableRows(const Json& at, const std::string& name, const std::string& label);
    // `parameters`: those of the template this object copies, the names its other keys may mean.
    void readKey(uint32_t index, const std::string& key, const Json& value, const std::string& path,
                 std::vector<TypeId>& named, bool copy, const TemplateParameters* parameters = nullptr);
    void readComponent(uint32_t index, const std::string& typeName, const Json& fields,
                       const std::string& section, std::vector<TypeId>& named, bool copy);
    void readOverrides(uint32_t copy, const Json& overrides, const std::string& path);
    bool makeRoom(size_t count, int line, const std::string& label);
    const TemplateEntry* useTemplate(const Json& name, const std::string& label, bool include);
    // The copy of `tmpl` made with the parameters `object` gives; null when they are wrong.
    const TemplateEntry* withParameters(const TemplateEntry& tmpl, const Json& object,
                                        const std::string& label, const Row* row);

    std::optional<FieldSetting> readField(const PendingField& pending);
    // That every sprite state set in this file is one of its recipe's.
    void checkSpriteStates();
    void checkShownStates();
    std::optional<FieldValue> readElement(const FieldType& type, const Json& value, int32_t element,
                                          FieldSetting& setting, const std::string& what,
                                          const std::string& label);
    std::optional<FieldValue> readRecord(const RecordInfo& record, const Json& value, FieldSetting& setting,
                                         const std::string& what, const std::string& label);
    std::optional<FieldValue> readBinding(const Json& value, int32_t element, FieldSetting& setting,
                                          const std::string& what, const std::string& label);
    std::optional<uint32_t> resolveId(const Json& value, const std::string& what, const std::string& label);
    std::optional<int32_t> componentOf(uint32_t object, TypeId type) const;
    // The object `path` (names joined by "/") leads to from `root`; null with `problem` saying why, the
    // root being called `where` there.
    std::optional<uint32_t> findPath(uint32_t root, std::string_view path, const std::string& where,
                                     std::string& problem) const;

    void error(const Json& at, const std::string& label, std::string message);

    const JsonDocument& doc_;
    TemplateLibrary& library_;
    ErrorList& errors_;
    ObjectTree tree_;
    std::vector<ObjectNotes> notes_;
    std::vector<PendingField> pending_;
    std::unordered_map<std::string, IdSite> ids_;
    std::vector<const TemplateEntry*> uses_;
    std::map<std::string, std::optional<JsonDocument>, std::less<>> tables_;
    bool full_ = false;
    bool templateRoot_ = false;
};

}  // namespace pb
