#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/options.h"
#include "app/state_hash.h"
#include "engine/host/input_recorder.h"
#include "engine/host/script_player.h"
#include "engine/platform/input_script.h"

namespace pb {

class GameHost;
struct Frontend;

// The script --replay (or --input) names; nothing, after its errors on stderr, when it is unusable.
std::optional<InputScript> readReplay(const std::filesystem::path& file);
// The options a replay runs with: the script's seed and scene where the command line gives none, and
// its end as the run's bound where the command line sets no bound.
Options replayOptions(Options options, const InputScript& script);

// What --replay, --record and --hash-every add to a run: the script playing as the frontend's
// driver, the recorder and the state sampler watching its frames.
class RecordedPlay {
public:
    // False, after a message, when the recording cannot be written.
    bool start(const Options& options, std::optional<InputScript> script, GameHost& host, Frontend& frontend,
               const std::filesystem::path& content);
    // After the last frame: 0, 1 when the recording failed, 2 (with the script's line on stderr)
    // when the script asked for something the game did not have.
    int finish(const World& world);
    std::vector<FrameHash> hashes() const;

private:
    std::unique_ptr<ScriptPlayer> player_;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<StateHashSampler> sampler_;
};

}  // namespace pb
