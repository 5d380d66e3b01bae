#pragma once

#include "engine/data/content_error.h"

namespace pb {

class TemplateLibrary;

// One error for each template of the library that can spawn a copy of itself, directly or through
// the templates its fields name (a spawner that spawns its own template): each copy would spawn
// again, for as long as the level runs.
ContentErrors findSpawnCycles(const TemplateLibrary& library);

}  // namespace pb
