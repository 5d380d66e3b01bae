/*
 * Folds a recipe into one 64-bit number by feeding its values, in a fixed order, into a running
 * hash. The overload for each struct mixes its fields one after another, and lists and optionals
 * recurse into the overload for what they hold. Colour names take a separate path through the
 * colour table, so an edited palette entry changes the number though the recipe did not.
 */
#include "engine/render/sprite_recipe_hash.h"

#include "engine/core/fnv_hash.h"
#include "engine/render/sprite_rasteriser.h"

namespace pb {

namespace {

class RecipeHasher {
public:
    explicit RecipeHasher(const ColourTable& colours) : colours_(colours) {}

    void add(float v) { hash_.mixValue(v); }
    void add(bool v) { hash_.mixValue(uint8_t(v)); }
    void add(int v) { hash_.mixValue(int64_t(v)); }
    void add(size_t v) { hash_.mixValue(uint64_t(v)); }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(const std::string& text) { hash_.mixText(text); }
    template <class T>
    void add(const std::optional<T>& v) {
        // Presence is mixed first, so an absent value and a present zero feed different input.
        add(v.has_value());
        if (v) add(*v);
    }
    template <class T>
    void add(const std::vector<T>& items) {
        // The length keeps neighbouring lists apart: show ["a"] with hide [] feeds 1, a, 0, while
        // show [] with hide ["a"] feeds 0, 1, a.
        add(items.size());
        for (const T& item : items) add(item);
    }
    // What a colour name stands for is what is drawn; the name itself is kept too, since an
    // unknown name draws magenta whatever it is.
    void colour(const std::string& name) {
        add(name);
        const std::optional<Color> c = colours_.find(name);
        add(c.has_value());
        if (c) hash_.mixValue(*c);
    }
    void add(const std::pair<Vec2, float>& cut) {
        add(cut.first);
        add(cut.second);
    }
    void add(const RecipeShape& s) {
        add(int(s.kind));
        add(s.at);
        add(s.radius);
        add(s.corner);
        add(s.width);
        add(s.arcFrom);
        add(s.arcTo);
        add(s.rotation);
        add(s.scale);
        add(s.points);
        add(s.cut);
    }
    void add(const RecipeLayer& l) {
        add(l.shape);
        colour(l.fill);
        colour(l.gradient);
        colour(l.outline);
        add(l.outlineWidth);
        add(l.alpha);
        add(l.soft);
        add(l.part);
        add(l.hidden);
    }
    void add(const PartPose& p) {
        add(p.part);
        add(p.offset);
        add(p.rotation);
        add(p.scale);
        add(p.pivot);
    }
    void add(const FramePose& f) {
        add(f.offset);
        add(f.recoil);
        add(f.rotation);
        add(f.pivot);
        add(f.squash);
        add(f.scale);
        add(f.flash);
        add(f.alpha);
        add(f.glow);
        add(f.parts);
        add(f.show);
        add(f.hide);
    }
    // `fps` and `loop` stay out because they pace the playback and change no pixel.
    void add(const RecipeState& s) {
        add(s.name);
        add(s.sameAs);
        add(s.frames);
    }
    void add(const RecipeShadow& s) {
        add(s.at);
        add(s.radius);
        add(s.alpha);
        // The shadow has no colour field; its colour is whatever the table holds under this fixed
        // name.
        colour("shadow");
    }
    void add(const RecipeOutline& o) {
        colour(o.colour);
        add(o.width);
    }
    void add(const RecipeGlow& g) {
        colour(g.colour);
        add(g.radius);
        add(g.alpha);
    }

    uint64_t value() const { return hash_.value(); }

private:
    const ColourTable& colours_;
    FnvHash hash_;
};

}  // namespace

uint64_t spriteRecipeHash(const SpriteRecipe& recipe, const ColourTable& colours) {
    RecipeHasher h(colours);
    // Raising the version changes the hashes of recipes that were not touched.
    h.add(int(kSpriteRasteriserVersion));
    h.add(recipe.size);
    h.add(recipe.pixelsPerUnit);
    h.add(recipe.ground);
    h.add(recipe.facesLeft);
    h.add(recipe.mirror);
    h.add(recipe.shadow);
    h.add(recipe.outline);
    h.add(recipe.glow);
    h.add(recipe.layers);
    h.add(recipe.states);
    return h.value();
}

}  // namespace pb
