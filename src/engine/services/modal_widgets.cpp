/*
 * Builds the parts of a modal screen as game objects with their UI components. A caller makes a
 * screen first, puts cards on it, then labels and buttons on the cards, each under the parent it
 * is given. The objects belong to the world and nothing is remembered here, so the caller must
 * destroy the root it got from screen(), which takes no part in scene unloading.
 */
#include "engine/services/modal_widgets.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace pb::modal_widgets {

namespace {

// Over every canvas the game's content has.
constexpr int kModalSortOrder = 10000;

// Adds the RectTransform, so it is meant to be called once for each object.
RectTransform& place(GameObject& o, Vec2 position, Vec2 size) {
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// A child of `parent` in its place, holding the widget's component.
template <class Widget>
Widget& placed(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& o = parent.world().CreateObject(name, &parent);
    place(o, position, size);
    return o.AddComponent<Widget>();
}

}  // namespace

GameObject& screen(World& world, const std::string& name, Color backdrop) {
    // Paired with endConstruction() below; a return added in between would have to close it as
    // well.
    world.beginConstruction();
    GameObject& root = world.CreateObject(name);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = kModalSortOrder;
    canvas.modal = true;
    world.DontDestroyOnLoad(root);
    GameObject& shade = world.CreateObject(name + "Backdrop", &root);
    // Anchored from corner to corner with zero extra size, the backdrop stretches to the whole
    // canvas at any resolution.
    auto& rect = place(shade, {0, 0}, {0, 0});
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    shade.AddComponent<Image>().color = backdrop;
    world.endConstruction();
    return root;
}

// Returns the object, not the Image, so that it can serve directly as the parent of further
// widgets.
GameObject& card(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color fill) {
    auto& image = placed<Image>(parent, name, position, size);
    image.color = fill;
    image.panel = true;
    image.cornerRadius = 28;
    return image.gameObject();
}

Text& label(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
            int fontSize, Color color, bool bold) {
    auto& t = placed<Text>(parent, name, position, size);
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.alignment = "center";
    return t;
}

Button& button(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
               const std::string& key, Color color, std::function<void()> pressed) {
    auto& b = placed<Button>(parent, name, position, size);
    b.key = key;
    b.color = color;
    b.cornerRadius = 22;
    // The callback lives on in the button, so whatever it captures must outlast the button or the
    // button's last press.
    b.addListener(std::move(pressed));
    // The caption is a child with the button's own size, centred on it and always white, so the
    // button's colour has to contrast with white.
    label(b.gameObject(), "Label", {0, 0}, size, text, 34, {1, 1, 1, 1}, true);
    return b;
}

}  // namespace pb::modal_widgets
