/*
 * Parses the command line, runs either the balance measurement or the game, and passes the exit
 * code through exitWith either way.
 */
#include "app/balance/balance_run.h"
#include "app/game_app.h"
#include "app/main_loop.h"
#include "app/options.h"

int main(int argc, char** argv) {
    pb::ParsedOptions parsed = pb::parseOptions(argc, argv);
    if (!parsed.options) return pb::exitWith(parsed.exitCode);
    return pb::exitWith(parsed.options->balance ? pb::runBalance(*parsed.options)
                                                : pb::runGame(*parsed.options));
}
