#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/string_hash.h"
#include "engine/core/type_id.h"

namespace pb {

// ---- names: what a string field or argument names among the content, so the loader can check it ----

// An int that names a scene is its build index. A sprite state is one of the states of the recipe that
// the same component names.
enum class NameKind : uint8_t { None, SpriteRecipe, SpriteState, Clip, Controller, Key, PadButton, Scene };

// ---- operations: what buttons, animation events and scheduled calls name ("shopManager.Buyimp") ----

enum class ArgKind : uint8_t { None, Int, Float, String, Bool };
using OpArg = std::variant<std::monostate, int, float, std::string, bool>;
const char* argKindName(ArgKind kind);

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
    NameKind names = NameKind::None;  // what the argument names
};

// A bound call: an operation of a component type on a target object, with its argument.
struct Binding {
    Ref<GameObject> target;
    TypeId type = 0;
    const OperationInfo* operation = nullptr;
    OpArg arg;
    // Calls the operation on the target's component; false (and nothing happens) when the target or
    // its component has gone.
    bool invoke() const;
};

// ---- fields: what content files set and the state dump reads ----

enum class FieldKind : uint8_t {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Color,
    ObjectRef,
    ComponentRef,
    Template,
    Binding,
    Record
};
const char* fieldKindName(FieldKind kind);

struct RecordInfo;

struct FieldType {
    FieldKind kind = FieldKind::Int;
    bool list = false;
    TypeId refType = 0;                  // the component type a ComponentRef must point at
    NameKind names = NameKind::None;     // what a string (or int) value names
    const RecordInfo* record = nullptr;  // the fields of a Record
};

struct FieldValue;
using FieldList = std::vector<FieldValue>;
struct FieldValue {
    std::variant<std::monostate, bool, int, float, std::string, Vec2, Color, GameObject*, Component*, Prefab,
                 Binding, FieldList>
        value;
};

template <class T>
struct FieldTraits;

#define PB_SCALAR_FIELD(Type, Kind)                                                        \
    template <>                                                                            \
    struct FieldTraits<Type> {                                                             \
        static FieldType type() { return {FieldKind::Kind, false, 0, NameKind::None}; }    \
        static void set(Type& out, const FieldValue& v) { out = std::get<Type>(v.value); } \
        static FieldValue get(const Type& in) { return {in}; }                             \
    };
PB_SCALAR_FIELD(bool, Bool)
PB_SCALAR_FIELD(int, Int)
PB_SCALAR_FIELD(float, Float)
PB_SCALAR_FIELD(std::string, String)
PB_SCALAR_FIELD(Vec2, Vec2)
PB_SCALAR_FIELD(Color, Color)
PB_SCALAR_FIELD(Prefab, Template)
PB_SCALAR_FIELD(Binding, Binding)
#undef PB_SCALAR_FIELD

// ---- records: plain data held inside a component's field (a level's list of waves) ----

// A record's values are a FieldList in the order of its fields; an element left empty keeps the
// record's default. Records hold values and templates only: a reference to an object would need the
// scene's objects to exist before the record is complete.
struct RecordFieldInfo {
    std::string name;
    FieldType type;
    std::function<void(void*, const FieldValue&)> set;
    std::function<FieldValue(const void*)> get;
};

struct RecordInfo {
    std::string name;
    std::vector<RecordFieldInfo> fields;
    const RecordFieldInfo* findField(std::string_view field) const;
};

// Declares one record type's fields, in its static `describe`.
template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}

    template <class M>
    RecordBuilder& field(std::string name, M T::*member, NameKind names = NameKind::None) {
        FieldType type = FieldTraits<M>::type();
        type.names = names;
        info_.fields.push_back(RecordFieldInfo{
            std::move(name), type,
            [member](void* r, const FieldValue& v) { FieldTraits<M>::set(static_cast<T*>(r)->*member, v); },
            [member](const void* r) { return FieldTraits<M>::get(static_cast<const T*>(r)->*member); }});
        return *this;
    }

private:
    RecordInfo& info_;
};

template <class T>
concept Record = requires(RecordBuilder<T>& b) {
    T::describe(b);
};

template <Record T>
const RecordInfo& recordInfo() {
    static const RecordInfo info = [] {
        RecordInfo made;
        made.name = T::kRecordName;
        RecordBuilder<T> builder(made);
        T::describe(builder);
        return made;
    }();
    return info;
}

template <Record T>
struct FieldTraits<T> {
    static FieldType type() { return {FieldKind::Record, false, 0, NameKind::None, &recordInfo<T>()}; }
    static void set(T& out, const FieldValue& v) {
        const auto& items = std::get<FieldList>(v.value);
        const auto& fields = recordInfo<T>().fields;
        for (size_t i = 0; i < items.size() && i < fields.size(); ++i)
            if (!std::holds_alternative<std::monostate>(items[i].value)) fields[i].set(&out, items[i]);
    }
    static FieldValue get(const T& in) {
        FieldList items;
        for (const RecordFieldInfo& f : recordInfo<T>().fields) items.push_back(f.get(&in));
        return {std::move(items)};
    }
};

template <>
struct FieldTraits<Ref<GameObject>> {
    static FieldType type() { return {FieldKind::ObjectRef, false, 0, NameKind::None}; }
    static void set(Ref<GameObject>& out, const FieldValue& v) { out.reset(std::get<GameObject*>(v.value)); }
    static FieldValue get(const Ref<GameObject>& in) { return {in.get()}; }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static FieldType type() { return {FieldKind::ComponentRef, false, typeIdOf<T>(), NameKind::None}; }
    static void set(Ref<T>& out, const FieldValue& v) {
        out.reset(static_cast<T*>(std::get<Component*>(v.value)));
    }
    static FieldValue get(const Ref<T>& in) { return {static_cast<Component*>(in.get())}; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static FieldType type() {
        FieldType t = FieldTraits<T>::type();
        t.list = true;
        return t;
    }
    static void set(std::vector<T>& out, const FieldValue& v) {
        const auto& items = std::get<FieldList>(v.value);
        out.clear();
        out.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) FieldTraits<T>::set(out[i], items[i]);
    }
    static FieldValue get(const std::vector<T>& in) {
        FieldList items;
        items.reserve(in.size());
        for (const auto& x : in) items.push_back(FieldTraits<T>::get(x));
        return {std::move(items)};
    }
};

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<void(Component&, const FieldValue&)> set;
    std::function<FieldValue(const Component&)> get;
};

// ---- component types ----

struct ComponentTypeInfo {
    std::string name;
    TypeId id = 0;
    std::function<Component&(GameObject&)> add;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* findField(std::string_view field) const;
    const OperationInfo* findOperation(std::string_view operation) const;
};

// Declares one component class's fields and operations; each class does this once, in its static
// `describe`, and the loader, bindings, scheduled calls and state dump all read it.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentTypeInfo& info) : info_(info) {}

    // `names` says what a string (or int) field names, for the loader to check: a sprite recipe, a
    // clip, a scene ...
    template <class M>
    TypeBuilder& field(std::string name, M T::*member, NameKind names = NameKind::None) {
        FieldType type = FieldTraits<M>::type();
        type.names = names;
        info_.fields.push_back(FieldInfo{
            std::move(name), type,
            [member](Component& c, const FieldValue& v) {
                FieldTraits<M>::set(static_cast<T&>(c).*member, v);
            },
            [member](const Component& c) { return FieldTraits<M>::get(static_cast<const T&>(c).*member); }});
        return *this;
    }
    // A field behind a getter and a setter, for a component that must act when the value changes.
    template <class M>
    TypeBuilder& field(std::string name, const M& (T::*getter)() const, void (T::*setter)(const M&),
                       NameKind names = NameKind::None) {
        FieldType type = FieldTraits<M>::type();
        type.names = names;
        info_.fields.push_back(FieldInfo{std::move(name), type,
                                         [setter](Component& c, const FieldValue& v) {
                                             // A name is handed on as it stands, not copied first.
                                             if constexpr (std::is_same_v<M, std::string>) {
                                                 (static_cast<T&>(c).*setter)(std::get<std::string>(v.value));
                                             } else {
                                                 M value{};
                                                 FieldTraits<M>::set(value, v);
                                                 (static_cast<T&>(c).*setter)(value);
                                             }
                                         },
                                         [getter](const Component& c) {
                                             return FieldTraits<M>::get((static_cast<const T&>(c).*getter)());
                                         }});
        return *this;
    }

    // One element of a list member as a field of its own: how a component offers one field per row
    // of a content table, under the names the table gives. An element past the list's end reads as
    // the default and takes nothing.
    template <class M>
    TypeBuilder& field(std::string name, std::vector<M> T::*list, size_t index,
                       NameKind names = NameKind::None) {
        FieldType type = FieldTraits<M>::type();
        type.names = names;
        info_.fields.push_back(FieldInfo{std::move(name), type,
                                         [list, index](Component& c, const FieldValue& v) {
                                             std::vector<M>& items = static_cast<T&>(c).*list;
                                             if (index < items.size()) FieldTraits<M>::set(items[index], v);
                                         },
                                         [list, index](const Component& c) {
                                             const std::vector<M>& items = static_cast<const T&>(c).*list;
                                             return FieldTraits<M>::get(index < items.size() ? items[index]
                                                                                             : M{});
                                         }});
        return *this;
    }

    TypeBuilder& operation(std::string name, void (T::*fn)()) {
        return add(
            std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); },
            NameKind::None);
    }
    // An operation given as a function of the component: how a template base that many classes
    // share registers its operations on each of them without converting member pointers across
    // base classes.
    TypeBuilder& operation(std::string name, void (*fn)(T&)) {
        return add(
            std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { fn(static_cast<T&>(c)); },
            NameKind::None);
    }
    // An operation that carries its own data, such as the row of a content table it acts on.
    TypeBuilder& operation(std::string name, std::function<void(T&)> fn) {
        return add(
            std::move(name), ArgKind::None,
            [fn = std::move(fn)](Component& c, const OpArg&) { fn(static_cast<T&>(c)); }, NameKind::None);
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(int), NameKind names = NameKind::None) {
        return add(
            std::move(name), ArgKind::Int,
            [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); }, names);
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(float), NameKind names = NameKind::None) {
        return add(
            std::move(name), ArgKind::Float,
            [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); }, names);
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(bool), NameKind names = NameKind::None) {
        return add(
            std::move(name), ArgKind::Bool,
            [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); }, names);
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(const std::string&),
                           NameKind names = NameKind::None) {
        return add(
            std::move(name), ArgKind::String,
            [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); },
            names);
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(std::string), NameKind names = NameKind::None) {
        return add(
            std::move(name), ArgKind::String,
            [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); },
            names);
    }

private:
    TypeBuilder& add(std::string name, ArgKind kind, std::function<void(Component&, const OpArg&)> call,
                     NameKind names) {
        info_.operations.push_back(OperationInfo{std::move(name), kind, std::move(call), names});
        return *this;
    }
    ComponentTypeInfo& info_;
};

// Component type name -> factory, fields and operations. One per process, filled at start-up by
// explicit registration calls (no self-registering statics), read-only afterwards.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    template <class T>
    void add(std::string name) {
        if (find(typeIdOf<T>())) return;
        auto info = std::make_unique<ComponentTypeInfo>();
        info->name = std::move(name);
        info->id = typeIdOf<T>();
        info->add = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
        TypeBuilder<T> builder(*info);
        if constexpr (requires { T::describe(builder); }) T::describe(builder);
        insert(std::move(info));
    }

    const ComponentTypeInfo* find(std::string_view name) const;
    const ComponentTypeInfo* find(TypeId id) const;
    // Name of a type, or "" when it is not registered.
    const std::string& nameOf(TypeId id) const;
    const std::vector<const ComponentTypeInfo*>& all() const { return ordered_; }

private:
    void insert(std::unique_ptr<ComponentTypeInfo> info);
    std::unordered_map<std::string, std::unique_ptr<ComponentTypeInfo>, StringHash, std::equal_to<>> byName_;
    // By TypeId, which is small and dense; every scheduled call of a spawn looks its type up here.
    std::vector<const ComponentTypeInfo*> byId_;
    std::vector<const ComponentTypeInfo*> ordered_;
};

}  // namespace pb
