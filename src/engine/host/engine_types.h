#pragma once

namespace pb {

// Registers the engine's own component types (bodies, colliders, audio sources, widgets, cameras)
// with the type registry under the names content files use. Safe to call more than once.
void registerEngineTypes();

}  // namespace pb
