#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace pb {

class Button;
class GameObject;
class Text;
class World;

// The few widgets a platform screen that covers the game is made of (a test advert, a purchase
// sheet), built in code so that the platform needs nothing from the game's content. Positions and
// sizes are reference pixels of a 1920 x 1080 canvas, from the parent's centre.
namespace modal_widgets {

// A modal canvas over everything, kept across scene loads, with a backdrop that swallows touches.
GameObject& screen(World& world, const std::string& name, Color backdrop);
GameObject& card(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color fill);
Text& label(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
            int fontSize, Color color = {0.96f, 0.97f, 1.0f, 1}, bool bold = false);
// A button with its label that runs `pressed`; `key` also presses it.
Button& button(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
               const std::string& key, Color color, std::function<void()> pressed);

}  // namespace modal_widgets

}  // namespace pb
