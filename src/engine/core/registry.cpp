/*
 * Looks up component types, their fields and their operations by name or id, and calls an
 * operation through a binding. A component type's info is owned by the name map, while the id
 * table and the ordered list hold plain pointers to the same object. Lookups that find nothing
 * give null, which callers test before going on.
 */
#include "engine/core/registry.h"

namespace pb {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
        case ArgKind::Bool:
            return "a bool";
    }
    return "?";
}

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "a bool";
        case FieldKind::Int:
            return "an int";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vec2:
            return "a vector [x, y]";
        case FieldKind::Color:
            return "a colour";
        case FieldKind::ObjectRef:
            return "an object reference \"#id\"";
        case FieldKind::ComponentRef:
            return "a component reference \"#id\"";
        case FieldKind::Template:
            return "a template {\"template\": name}";
        case FieldKind::Binding:
            return "a call {\"target\": \"#id\", \"call\": \"Type.Operation\"}";
        case FieldKind::Record:
            return "a record {field: value, ...}";
    }
    return "?";
}

bool Binding::invoke() const {
    GameObject* object = target.get();
    // The component is looked up on each call, so one removed since the binding was made gives
    // false. The argument must hold the alternative that the operation's `arg` kind names, since
    // the wrappers read it with std::get, which throws on a mismatch.
    if (!object || !operation) return false;
    Component* component = object->GetComponent(type);
    if (!component) return false;
    operation->call(*component, arg);
    return true;
}

const RecordFieldInfo* RecordInfo::findField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const FieldInfo* ComponentTypeInfo::findField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* ComponentTypeInfo::findOperation(std::string_view operation) const {
    for (const auto& op : operations)
        if (op.name == operation) return &op;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::insert(std::unique_ptr<ComponentTypeInfo> info) {
    const ComponentTypeInfo* raw = info.get();
    // Ids start at 1 and may arrive in any order: id 5 on an empty table makes six slots, and
    // those not yet filled stay null, which find(TypeId) returns as "not registered".
    if (raw->id >= byId_.size()) byId_.resize(size_t(raw->id) + 1);
    byId_[raw->id] = raw;
    ordered_.push_back(raw);
    byName_.emplace(raw->name, std::move(info));
}

const ComponentTypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* TypeRegistry::find(TypeId id) const {
    return id < byId_.size() ? byId_[id] : nullptr;
}

const std::string& TypeRegistry::nameOf(TypeId id) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const ComponentTypeInfo* info = find(id);
    return info ? info->name : none;
}

}  // namespace pb
