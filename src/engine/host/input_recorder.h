#pragma once

#include <bitset>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/frontend.h"
#include "engine/platform/input_script.h"

namespace pb {

// Writes what the input held each frame as the script lines that give it back: the keys and
// buttons that went down or up, the stick when it moved, every finger and the mouse. Each frame is
// flushed, so a run that is killed keeps what it played.
class InputRecorder final : public FrameObserver {
public:
    // Null, with the reason in `error`, when the file cannot be written. The header goes out with
    // the first frame, once the screen has its real size.
    static std::unique_ptr<InputRecorder> open(const std::filesystem::path& file, ScriptHeader header,
                                               std::string* error);

    void inputGathered(const World& world, const InputState& input) override;
    // Marks the end of the run, so that a replay stops on the same frame; false, with a message on
    // stderr, when the file failed at any point.
    bool finish(uint64_t frames);

private:
    InputRecorder() = default;
    void write(ScriptEvent event);
    void writeHeader();
    void writePointers(const InputState& input);

    std::filesystem::path file_;
    std::ofstream out_;
    std::optional<ScriptHeader> header_;  // until it is written
    uint64_t frame_ = 0;
    Vec2 screen_{1280, 720};
    // What the previous frame held.
    std::bitset<InputState::kKeyCount> keys_;
    std::bitset<size_t(PadButton::Count)> pads_;
    Vec2 stick_{};
    Vec2 aimStick_{};
    std::optional<Vec2> mouse_;
};

}  // namespace pb
