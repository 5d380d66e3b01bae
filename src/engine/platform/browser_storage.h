#pragma once

namespace pb {

// In a browser the files live in memory and the page keeps the data folder in the browser's own
// storage: this asks the page to copy what was just saved there. Elsewhere the disk keeps it.
void keepInBrowserStorage();

}  // namespace pb
