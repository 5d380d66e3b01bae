#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/registry.h"

namespace pb {

// An operation as content names it, "Type.Operation", found in the component registry.
struct NamedCall {
    const ComponentTypeInfo* type = nullptr;
    const OperationInfo* operation = nullptr;
};

// Nothing when the type or the operation is unknown, and then `problem` says which, with the closest
// valid name.
std::optional<NamedCall> findCall(std::string_view call, std::string& problem);

}  // namespace pb
