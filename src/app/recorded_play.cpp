/*
 * Carries a recorded input script into a run, and a run's input out to a new one. The script is
 * read before the host exists, because its header fills gaps in the options that pick the seed and
 * scene. With the first scene loaded, start hooks the player in as driver and the recorder and
 * sampler in as observers. The frontend gets raw pointers to them, so this object has to last
 * through the final frame.
 */
#include "app/recorded_play.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/data/content_hash.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"

namespace pb {

std::optional<InputScript> readReplay(const std::filesystem::path& file) {
    ContentErrors errors;
    std::optional<InputScript> script = readInputScript(file, errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
    return script;
}

Options replayOptions(Options options, const InputScript& script) {
    const ScriptHeader& header = script.header;
    // The seed has a default of 1, so its value cannot show whether the command line gave it;
    // seedGiven does.
    if (!options.seedGiven && header.seed) options.seed = *header.seed;
    if (!options.scene && !header.scene.empty()) options.scene = header.scene;
    if (!options.ads) options.ads = header.ads;
    if (!options.store) options.store = header.store;
    // One bound on the command line is enough to drop the script's own: with seconds at 5, an End
    // at frame 600 leaves frames unset. Otherwise the first End counts.
    if (!options.frames && !options.seconds)
        for (const ScriptEvent& e : script.events)
            if (e.verb == ScriptVerb::End) {
                options.frames = e.frame;
                break;
            }
    return options;
}

bool RecordedPlay::start(const Options& options, std::optional<InputScript> script, GameHost& host,
                         Frontend& frontend, const std::filesystem::path& content) {
    // Content is hashed only for a replay or a recording, the two users of the result.
    std::string hash = script || !options.record.empty() ? contentHash(content) : std::string{};
    if (script) {
        const ScriptHeader& header = script->header;
        if (!header.content.empty() && header.content != hash)
            spdlog::warn(
                "{} was recorded with other content (hash {}, this content {}): it may play out "
                "differently",
                script->file, header.content, hash);
        // A window has the size it has; headless, the screen takes the recording's (unless --window
        // says otherwise) so the UI lies out as it did.
        if (options.headless && !options.window && header.screen)
            frontend.input.setDisplay(*header.screen, *header.screen);
        player_ = std::make_unique<ScriptPlayer>(std::move(*script), host.application());
        // Replaces the pilot that GameRun::open may have set just before, so a script wins over
        // autoplay.
        frontend.driver = player_.get();
    }
    if (!options.record.empty()) {
        std::string error;
        recorder_ = InputRecorder::open(
            options.record,
            ScriptHeader{
                PB_VERSION, options.seed, host.scenes().activeScene(), hash, {}, options.ads, options.store},
            &error);
        if (!recorder_) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        frontend.observers.push_back(recorder_.get());
    }
    if (options.hashEvery > 0) {
        sampler_ = std::make_unique<StateHashSampler>(host, options.hashEvery);
        frontend.observers.push_back(sampler_.get());
    }
    return true;
}

int RecordedPlay::finish(const World& world) {
    int code = 0;
    // The recorder is finished even when the script failed; if both went wrong, the script's 2
    // replaces the 1.
    if (recorder_ && !recorder_->finish(world.time().frameCount)) code = 1;
    if (player_ && player_->error()) {
        std::fprintf(stderr, "%s\n", player_->error()->text().c_str());
        code = 2;
    }
    return code;
}

std::vector<FrameHash> RecordedPlay::hashes() const {
    return sampler_ ? sampler_->hashes() : std::vector<FrameHash>{};
}

}  // namespace pb
