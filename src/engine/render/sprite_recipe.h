#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace pb {

// A sprite recipe: layers of shapes in the recipe's own space (world units, origin at the sprite's
// centre, y up), coloured by name from the recipe's palette, and a few poses per animation state.
// Content files describe it (content/sprites/*.json); the rasteriser turns each pose into pixels.

// One primitive the rasteriser knows. The composite shapes of the files (stars, horns, eyes,
// bursts) are spelled out into these when a recipe is read.
struct RecipeShape {
    enum class Kind { Circle, Ellipse, Box, Polygon, Ring, Capsule };
    Kind kind = Kind::Circle;
    Vec2 at{};          // centre
    Vec2 radius{};      // Circle: x; Ellipse: both; Box: half the size; Ring: x (its centre line)
    float corner = 0;   // Box: corner radius
    float width = 0;    // Ring and Capsule: stroke width
    float arcFrom = 0;  // Ring: the part drawn, degrees counter-clockwise from +x
    float arcTo = 360;
    float rotation = 0;        // degrees about `at`
    Vec2 scale{1, 1};          // stretches the shape about `at`, before it turns (a flat ring is a halo)
    std::vector<Vec2> points;  // Polygon: the corners, relative to `at`; Capsule: its two ends, likewise
    // Keeps only the side where dot(p, normal) <= offset, p in the shape's own (turned) frame.
    std::optional<std::pair<Vec2, float>> cut;
};

struct RecipeLayer {
    RecipeShape shape;
    std::string fill;      // a colour name or "#rrggbb[aa]"
    std::string gradient;  // when set, the fill fades into this colour towards the shape's top
    std::string outline;
    float outlineWidth = 0;
    float alpha = 1;
    float soft = 0;       // width of a soft edge, for shadows and glows
    std::string part;     // poses move the layers of a part together
    bool hidden = false;  // drawn only in poses that show its part
    // Where the layer was written, for errors found after a variant merged it in.
    std::string file;
    int line = 0;
};

// How one part of the figure moves in a pose, about `pivot`.
struct PartPose {
    std::string part;
    Vec2 offset{};
    float rotation = 0;
    Vec2 scale{1, 1};
    Vec2 pivot{};
};

// One frame of an animation state: a small change of the whole figure and of named parts.
struct FramePose {
    Vec2 offset{};       // "offset", plus "bob" upwards
    float recoil = 0;    // backwards, away from where the figure looks
    float rotation = 0;  // about `pivot`, or the centre of the ground line
    std::optional<Vec2> pivot;
    float squash = 0;  // wider and lower about the ground line when positive
    Vec2 scale{1, 1};
    float flash = 0;  // 0 to 1 towards white
    float alpha = 1;
    float glow = 1;  // multiplies the recipe's glow
    std::vector<PartPose> parts;
    std::vector<std::string> show;
    std::vector<std::string> hide;
};

struct RecipeState {
    std::string name;
    float fps = 8;
    bool loop = true;
    std::vector<FramePose> frames;
    std::string sameAs;  // an alias: this state plays another state's frames
};

// A soft dark ellipse on the ground line; unset places and sizes follow the sprite's size.
struct RecipeShadow {
    std::optional<Vec2> at;
    std::optional<Vec2> radius;
    float alpha = 0.35f;
};

// A hard line around the whole figure's silhouette.
struct RecipeOutline {
    std::string colour;
    float width = 0;
};

// A soft light around the whole figure.
struct RecipeGlow {
    std::string colour;
    float radius = 0;
    float alpha = 0.6f;
};

struct SpriteRecipe {
    std::string name;
    std::string file;
    Vec2 size{1, 1};                // the picture, in the units its layers are drawn in
    std::optional<Vec2> worldSize;  // world units the sprite is drawn at; `size` when unset
    float pixelsPerUnit = 64;       // per unit of `size`
    std::optional<float> ground;    // y of the ground line (the feet); a little above the bottom when unset
    bool facesLeft = false;         // which way the figure looks at a positive x scale
    bool mirror = false;            // flips the finished picture (a variant looking the other way)
    std::string palette;
    std::vector<std::pair<std::string, std::string>>
        colours;  // the recipe's own names, overriding the palette
    std::optional<RecipeShadow> shadow;
    std::optional<RecipeOutline> outline;
    std::optional<RecipeGlow> glow;
    std::vector<RecipeLayer> layers;
    std::vector<RecipeState> states;

    float groundY() const { return ground.value_or(-size.y * 0.4f); }
    const RecipeState* findState(std::string_view state) const;
};

}  // namespace pb
