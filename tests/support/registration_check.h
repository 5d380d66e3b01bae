#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb::test {

// A value of `kind` unlike `value`, for the kinds content writes as plain values and object
// references; nothing for the others.
inline std::optional<FieldValue> changed(FieldKind kind, const FieldValue& value, World& world) {
    switch (kind) {
        case FieldKind::Bool:
            return FieldValue{!std::get<bool>(value.value)};
        case FieldKind::Int:
            return FieldValue{std::get<int>(value.value) + 7};
        case FieldKind::Float:
            return FieldValue{std::get<float>(value.value) + 1.5f};
        case FieldKind::String:
            return FieldValue{std::get<std::string>(value.value) + "~"};
        case FieldKind::Vec2:
            return FieldValue{std::get<Vec2>(value.value) + Vec2{1, 2}};
        case FieldKind::ObjectRef:
            return FieldValue{&world.CreateObject("referenced")};
        default:
            return std::nullopt;
    }
}

inline bool sameValue(FieldKind kind, const FieldValue& a, const FieldValue& b) {
    switch (kind) {
        case FieldKind::Bool:
            return std::get<bool>(a.value) == std::get<bool>(b.value);
        case FieldKind::Int:
            return std::get<int>(a.value) == std::get<int>(b.value);
        case FieldKind::Float:
            return std::get<float>(a.value) == std::get<float>(b.value);
        case FieldKind::String:
            return std::get<std::string>(a.value) == std::get<std::string>(b.value);
        case FieldKind::Vec2:
            return std::get<Vec2>(a.value).x == std::get<Vec2>(b.value).x &&
                   std::get<Vec2>(a.value).y == std::get<Vec2>(b.value).y;
        case FieldKind::ObjectRef:
            return std::get<GameObject*>(a.value) == std::get<GameObject*>(b.value);
        default:
            return true;
    }
}

// Each registered field of each of `types`, as the registry lists it, holds what content sets in it
// and nothing else changes: a field bound to another's member, or two names bound to one, shows.
inline void expectFieldsHoldTheirOwnValues(World& world, std::span<const char* const> types) {
    for (const char* name : types) {
        SCOPED_TRACE(name);
        const ComponentTypeInfo* info = TypeRegistry::instance().find(name);
        ASSERT_NE(info, nullptr) << "content cannot name it";
        Component& component = info->add(world.CreateObject(name));
        for (const FieldInfo& field : info->fields) {
            if (field.type.list) continue;
            std::vector<FieldValue> before;
            for (const FieldInfo& f : info->fields) before.push_back(f.get(component));
            const std::optional<FieldValue> value = changed(field.type.kind, field.get(component), world);
            if (!value) continue;
            field.set(component, *value);
            for (size_t i = 0; i < info->fields.size(); ++i) {
                const FieldInfo& f = info->fields[i];
                if (f.type.list) continue;
                const FieldValue& expected = &f == &field ? *value : before[i];
                EXPECT_TRUE(sameValue(f.type.kind, f.get(component), expected))
                    << "setting \"" << field.name << "\" left \"" << f.name << "\" "
                    << (&f == &field ? "without the value" : "changed");
            }
        }
    }
}

// The kind of value content writes for a field.
inline FieldKind kindOf(const char* type, const char* field) {
    return TypeRegistry::instance().find(type)->findField(field)->type.kind;
}

}  // namespace pb::test
