/*
 * Splits a "Type.Operation" text at its first dot, looks up the type in the registry and then the
 * operation within that type, and turns a miss at either step into a message with the closest
 * registered name.
 */
#include "engine/data/call_name.h"

#include <vector>

#include "engine/data/closest_name.h"

namespace pb {

std::optional<NamedCall> findCall(std::string_view call, std::string& problem) {
    const auto dot = call.find('.');
    const ComponentTypeInfo* type =
        dot == std::string_view::npos ? nullptr : TypeRegistry::instance().find(call.substr(0, dot));
    // Without a dot the type is null too, and substr(0, npos) below then offers the whole text for
    // matching against the type names.
    if (!type) {
        std::vector<std::string> types;
        for (const ComponentTypeInfo* t : TypeRegistry::instance().all()) types.push_back(t->name);
        problem = "\"" + std::string(call) + "\" does not name a registered component type" +
                  didYouMean(call.substr(0, dot), types);
        return std::nullopt;
    }
    // A type was found, so there is a dot; "Door.Open.Now" would ask Door for "Open.Now".
    const std::string_view name = call.substr(dot + 1);
    const OperationInfo* operation = type->findOperation(name);
    if (!operation) {
        std::vector<std::string> operations;
        for (const OperationInfo& o : type->operations) operations.push_back(o.name);
        problem = "\"" + type->name + "\" has no operation \"" + std::string(name) + "\"" +
                  didYouMean(name, operations);
        return std::nullopt;
    }
    return NamedCall{type, operation};
}

}  // namespace pb
