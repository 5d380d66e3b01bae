#pragma once

#include <map>
#include <optional>

#include "engine/data/content_error.h"
#include "engine/host/frontend.h"
#include "engine/platform/input_script.h"

namespace pb {

class Application;

// Plays an input script back, each line on its frame, through the same synthetic calls a player's
// hands and the pilot take: keys, the gamepad, the stick, fingers and the mouse, and a tap as a
// finger put down on the named UI object's centre and lifted the next frame. A tap at an object that
// is not on screen stops the run; error() then names the script's line.
class ScriptPlayer final : public InputDriver {
public:
    ScriptPlayer(InputScript script, Application& application);

    void drive(const World& world, InputState& input) override;

    const std::optional<ContentError>& error() const { return error_; }

private:
    void apply(const ScriptEvent& event, uint64_t frame, const World& world, InputState& input);
    void letGoLater(const ScriptEvent& down, ScriptVerb verb, uint64_t frame, const World& world,
                    InputState& input);
    void tap(const ScriptEvent& event, const World& world, InputState& input);

    InputScript script_;
    Application& application_;
    size_t next_ = 0;
    // The lettings-go an "up" or a tap asked for, by frame; equal frames keep their order.
    std::multimap<uint64_t, ScriptEvent> later_;
    std::optional<ContentError> error_;
};

}  // namespace pb
