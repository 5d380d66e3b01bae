#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    pb::ParsedOptions parsed = pb::parseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return pb::runGame(*parsed.options);
}
