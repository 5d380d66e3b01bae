/*
 * Turns each frame's input into script lines by comparing it with what the previous frame held, so
 * a key or stick that stays as it was adds nothing. The recorder is made by open, then fed once a
 * frame through inputGathered, and finish ends the script with an End line. Event lines all pass
 * through write, which stamps them with frame_, so that field has to be set before the first of
 * them.
 */
#include "engine/host/input_recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/world.h"

namespace pb {

std::unique_ptr<InputRecorder> InputRecorder::open(const std::filesystem::path& file, ScriptHeader header,
                                                   std::string* error) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<InputRecorder> recorder(new InputRecorder);
    recorder->file_ = file;
    recorder->out_.open(file, std::ios::trunc);
    if (!recorder->out_) {
        *error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    recorder->header_ = std::move(header);
    return recorder;
}

void InputRecorder::write(ScriptEvent event) {
    event.frame = frame_;
    out_ << scriptLine(event) << '\n';
}

void InputRecorder::inputGathered(const World& world, const InputState& input) {
    frame_ = world.time().frameCount;
    screen_ = input.screenSize();
    writeHeader();
    // A cancelled pointer is the mark of a let-go of everything (the window lost focus); what went
    // down again after it follows as ordinary lines.
    for (const Pointer& p : input.pointers())
        if (p.cancelled) {
            write({.verb = ScriptVerb::ReleaseAll});
            break;
        }
    for (size_t code = 0; code < InputState::kKeyCount; ++code) {
        bool down = input.keyDown(int(code)), pressed = input.keyPressed(int(code));
        // A key held last frame and pressed again in this one went up in between, so its Release
        // comes before the new Press. A key tapped wholly within frame 10 is pressed but no longer
        // down: it gives one Press with up = 10, and no Release follows because keys_ stores
        // false.
        if (keys_[code] && (pressed || !down)) write({.verb = ScriptVerb::Release, .key = int(code)});
        if (pressed)
            write({.verb = ScriptVerb::Press,
                   .key = int(code),
                   .up = down ? std::nullopt : std::optional<uint64_t>(frame_)});
        keys_[code] = down;
    }
    for (size_t b = 0; b < pads_.size(); ++b) {
        auto button = PadButton(b);
        bool down = input.padDown(button), pressed = input.padPressed(button);
        if (pads_[b] && (pressed || !down)) write({.verb = ScriptVerb::PadRelease, .pad = button});
        if (pressed)
            write({.verb = ScriptVerb::Pad,
                   .pad = button,
                   .up = down ? std::nullopt : std::optional<uint64_t>(frame_)});
        pads_[b] = down;
    }
    if (input.rawStick() != stick_) {
        stick_ = input.rawStick();
        write({.verb = ScriptVerb::Stick, .x = stick_.x, .y = stick_.y});
    }
    if (input.rawRightStick() != aimStick_) {
        aimStick_ = input.rawRightStick();
        write({.verb = ScriptVerb::AimStick, .x = aimStick_.x, .y = aimStick_.y});
    }
    writePointers(input);
    out_.flush();
}

void InputRecorder::writePointers(const InputState& input) {
    // In double, so that playing it back multiplies out to the very same pixel.
    auto at = [this](ScriptVerb verb, int64_t finger, Vec2 p) {
        write({.verb = verb,
               .finger = finger,
               .x = double(p.x) / double(screen_.x),
               .y = double(p.y) / double(screen_.y)});
    };
    for (const Pointer& p : input.pointers()) {
        if (p.cancelled) continue;
        if (p.began) at(ScriptVerb::Touch, p.id, p.downPosition);
        if (p.moved) at(ScriptVerb::Move, p.id, p.position);
        if (p.ended) at(ScriptVerb::Lift, p.id, p.position);
        // Remembering the position here keeps the check below from adding a Mouse line for a place
        // the pointer lines already gave.
        if (p.id == kMousePointer) mouse_ = p.position;
    }
    std::optional<Vec2> mouse = input.mousePosition();
    if (mouse && mouse != mouse_) at(ScriptVerb::Mouse, 0, *mouse);
    if (!mouse && mouse_) write({.verb = ScriptVerb::MouseLeave});
    mouse_ = mouse;
}

void InputRecorder::writeHeader() {
    if (!header_) return;
    header_->screen = screen_;
    out_ << scriptLine(*header_) << '\n';
    header_.reset();
}

bool InputRecorder::finish(uint64_t frames) {
    // Does nothing if a frame has already written the header; a run without frames still gets one,
    // with the default screen size.
    writeHeader();
    frame_ = frames;
    write({.verb = ScriptVerb::End});
    out_.flush();
    // A stream's error state sticks until it is cleared, so this one test also catches a write
    // that failed many frames ago.
    if (!out_) {
        std::fprintf(stderr, "could not write the recording %s\n", file_.string().c_str());
        return false;
    }
    return true;
}

}  // namespace pb
