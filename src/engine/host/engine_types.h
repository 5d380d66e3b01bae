#pragma once

namespace pb {

// Registers the engine's own component types (bodies, colliders, audio sources, widgets, cameras)
// with the type registry under the names content files use. Safe to call more than once.
void registerEngineTypes();
// The engine's types that came after the game's: registered once the game's own are, so that every
// type keeps the number it had, and the state hashes of recorded runs still match.
void registerLaterEngineTypes();

}  // namespace pb
