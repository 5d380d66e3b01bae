#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace pb::test {

// A component as content names it: its type, its fields in declared order and all its operations.
struct Registered {
    const char* name;
    std::vector<std::string> fields;
    std::vector<std::string> operations;
};

inline void expectRegistered(std::span<const Registered> types) {
    for (const Registered& r : types) {
        SCOPED_TRACE(r.name);
        const ComponentTypeInfo* info = TypeRegistry::instance().find(r.name);
        ASSERT_NE(info, nullptr);
        std::vector<std::string> fields, operations;
        for (const FieldInfo& f : info->fields) fields.push_back(f.name);
        for (const OperationInfo& o : info->operations) operations.push_back(o.name);
        EXPECT_EQ(fields, r.fields);
        EXPECT_EQ(operations, r.operations);
    }
}

// The kind of value content writes for a field.
inline FieldKind kindOf(const char* type, const char* field) {
    return TypeRegistry::instance().find(type)->findField(field)->type.kind;
}

}  // namespace pb::test
