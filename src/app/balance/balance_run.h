#pragma once

namespace pb {

struct Options;

// `--balance`: plays every level (or the one `--scene` names) headless with the pilot and with an
// idle player over `--seeds` seeds, a process per seed, and prints the table; writes it as JSON and
// as a chart to `--balance-out`. Returns the exit code.
int runBalance(const Options& options);

}  // namespace pb
