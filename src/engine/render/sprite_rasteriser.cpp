/*
 * Turns one pose of a recipe into an RGBA picture. A Canvas first draws the shadow, then
 * composites the visible layers into a separate figure buffer while noting each pixel's distance
 * to the nearest solid shape. Those distances give the outline and glow, which are merged with the
 * figure over the shadow. All blending works on premultiplied floats; the last step converts to
 * straight 8-bit alpha and fills colour into the transparent border. Shapes are measured in their
 * own space, so each pixel is taken back through the inverse of the shape's transform.
 */
#include "engine/render/sprite_rasteriser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/sprite_shape_distance.h"

namespace pb {

namespace {

// x' = a x + b y + tx,  y' = c x + d y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine rotate(float degrees) {
        float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }
    static Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Moves the pivot to the origin, applies `m` and moves back, so the pivot itself stays where
    // it is.
    static Affine about(Vec2 pivot, const Affine& m) { return translate(pivot) * m * translate(-pivot); }

    // The right operand applies first, so a chain of transforms reads from right to left.
    Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    Vec2 operator()(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine inverse() const {
        // A determinant of 0, as from a scale of 0, gives an all-zero matrix instead of a division
        // by zero.
        float det = a * d - b * c;
        float inv = det != 0 ? 1 / det : 0;
        Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        // Taken while r's translation is still 0, so this is the linear part alone applied to the
        // old translation.
        Vec2 t = r(Vec2{tx, ty});
        r.tx = -t.x;
        r.ty = -t.y;
        return r;
    }
    // How much the transform stretches lengths on average: what a distance in its source becomes.
    float stretch() const { return std::sqrt(std::abs(a * d - b * c)); }
};

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// Half-transparent white at coverage 0.5 becomes 0.25 in all four channels.
Premultiplied premultiply(Color c, float coverage) {
    float a = c.a * coverage;
    return {c.r * a, c.g * a, c.b * a, a};
}

// Source over destination, which needs no division because both sides are premultiplied.
void over(Premultiplied& dst, const Premultiplied& src) {
    float keep = 1 - src.a;
    dst = {src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep, src.a + dst.a * keep};
}

Color mix(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Coverage of a pixel by a shape whose edge is `distance` pixels away (negative inside), the edge
// blurred over `feather` pixels.
float coverage(float distance, float feather) {
    // With a feather of 1, a distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0: the ramp is
    // centred on the edge. Wider feathers get a smooth curve instead of the straight ramp.
    float t = std::clamp(0.5f - distance / feather, 0.0f, 1.0f);
    return feather > 1 ? t * t * (3 - 2 * t) : t;
}

class Canvas {
public:
    Canvas(const SpriteRecipe& recipe, const ColourTable& colours) : recipe_(recipe), colours_(colours) {
        recipePixelSize(recipe, width_, height_);
        // Taken from the rounded width: a size of 1.01 at 64 pixels per unit gives 65 pixels, so a
        // pixel is 1.01 / 65 units wide, not 1 / 64.
        unit_ = recipe.size.x / float(width_);
    }

    RgbaImage draw(const FramePose& pose);

private:
    // Samples the middle of the pixel, hence the half. For a size of 2 by 2 on 128 by 128 pixels,
    // pixel (0, 0) lies at about (-0.992, 0.992), the top left.
    Vec2 toRecipe(int x, int y) const {
        return {(float(x) + 0.5f) * recipe_.size.x / float(width_) - recipe_.size.x / 2,
                recipe_.size.y / 2 - (float(y) + 0.5f) * recipe_.size.y / float(height_)};
    }
    Color colour(const std::string& name) const { return colours_.find(name).value_or(Color{1, 0, 1, 1}); }
    // The pixels a shape can touch once placed by `toCanvas`, grown by `margin` recipe units.
    void pixelBounds(const RecipeShape& shape, const Affine& toCanvas, float margin, int& x0, int& y0,
                     int& x1, int& y1) const;
    Affine figureTransform(const FramePose& pose) const;
    bool visible(const RecipeLayer& layer, const FramePose& pose) const;
    void drawShadow(const FramePose& pose, std::vector<Premultiplied>& out) const;
    // Draws a layer into `figure` and lowers `nearest` (the distance in pixels to the figure's union).
    void drawLayer(const RecipeLayer& layer, const Affine& toCanvas, float reach,
                   std::vector<Premultiplied>& figure, std::vector<float>& nearest) const;
    RgbaImage finish(const std::vector<Premultiplied>& picture) const;

    const SpriteRecipe& recipe_;
    const ColourTable& colours_;
    int width_ = 1, height_ = 1;
    float unit_ = 1;  // recipe units per pixel
};

void Canvas::pixelBounds(const RecipeShape& shape, const Affine& toCanvas, float margin, int& x0, int& y0,
                         int& x1, int& y1) const {
    Vec2 low, high;
    shapeBounds(shape, low, high);
    low -= Vec2{margin, margin};
    high += Vec2{margin, margin};
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    // A rotation can make any corner the outermost one, so all four are transformed.
    for (Vec2 corner : {low, high, Vec2{low.x, high.y}, Vec2{high.x, low.y}}) {
        Vec2 q = toCanvas(corner);
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Recipe space has y up; pixel rows run down.
    auto px = [&](float x) { return (x + recipe_.size.x / 2) / unit_; };
    auto py = [&](float y) { return (recipe_.size.y / 2 - y) / unit_; };
    // Rounded outwards with a pixel to spare, then cut to the picture. A shape wholly outside
    // leaves a start beyond its end, and the callers' loops do nothing.
    x0 = std::max(0, int(std::floor(px(minX))) - 1);
    x1 = std::min(width_ - 1, int(std::ceil(px(maxX))) + 1);
    y0 = std::max(0, int(std::floor(py(maxY))) - 1);
    y1 = std::min(height_ - 1, int(std::ceil(py(minY))) + 1);
}

Affine Canvas::figureTransform(const FramePose& pose) const {
    const Vec2 ground{0, recipe_.groundY()};
    const Vec2 stretch{pose.scale.x * (1 + pose.squash), pose.scale.y * (1 - pose.squash)};
    const Vec2 recoil{recipe_.facesLeft ? pose.recoil : -pose.recoil, 0};
    return Affine::translate(pose.offset + recoil) *
           Affine::about(pose.pivot.value_or(ground), Affine::rotate(pose.rotation)) *
           Affine::about(ground, Affine::scale(stretch));
}

// A layer without a part is never listed, so a pose can neither hide it nor, if it is hidden, show
// it.
bool Canvas::visible(const RecipeLayer& layer, const FramePose& pose) const {
    auto listed = [&](const std::vector<std::string>& parts) {
        return !layer.part.empty() && std::find(parts.begin(), parts.end(), layer.part) != parts.end();
    };
    return layer.hidden ? listed(pose.show) : !listed(pose.hide);
}

// Call only when the recipe has a shadow, since the optional is dereferenced unchecked.
void Canvas::drawShadow(const FramePose& pose, std::vector<Premultiplied>& out) const {
    const RecipeShadow& s = *recipe_.shadow;
    // A figure that hops casts a smaller shadow; the shadow stays on the ground.
    const float lift = std::clamp(pose.offset.y / recipe_.size.y, 0.0f, 0.5f);
    RecipeShape shape;
    shape.kind = RecipeShape::Kind::Ellipse;
    shape.radius = s.radius.value_or(Vec2{recipe_.size.x * 0.34f, recipe_.size.y * 0.07f}) * (1 - lift);
    const Vec2 at = s.at.value_or(Vec2{0, recipe_.groundY()}) + Vec2{pose.offset.x, 0};
    const Affine toCanvas = Affine::translate(at);
    const Affine toShape = toCanvas.inverse();
    // The blur reaches half of this beyond the edge, 0.6 of the vertical radius, which is the
    // margin passed to pixelBounds below. Change both together or the soft edge is cut off.
    const float feather = shape.radius.y * 1.2f / unit_;
    Color c = colour("shadow");
    c.a *= s.alpha;
    int x0, y0, x1, y1;
    pixelBounds(shape, toCanvas, shape.radius.y * 0.6f, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = shapeDistance(shape, toShape(toRecipe(x, y))) / unit_;
            over(out[size_t(y * width_ + x)], premultiply(c, coverage(d, feather)));
        }
}

void Canvas::drawLayer(const RecipeLayer& layer, const Affine& toCanvas, float reach,
                       std::vector<Premultiplied>& figure, std::vector<float>& nearest) const {
    const RecipeShape& shape = layer.shape;
    const Affine toShape = toCanvas.inverse();
    // The stretch is the square root of the area factor: scales of 2 and 8 count as 4, so under
    // uneven scaling distances are averages rather than exact.
    const float toPixels = toCanvas.stretch() / unit_;
    const float feather = std::max(1.0f, layer.soft / unit_);
    const float outlinePixels = layer.outlineWidth * toCanvas.stretch() / unit_;
    // Soft layers are light, not body: they take no part in the silhouette's outline and glow.
    const bool solid = layer.soft == 0;
    Color fill = colour(layer.fill), top = layer.gradient.empty() ? fill : colour(layer.gradient);
    Color line = layer.outline.empty() ? fill : colour(layer.outline);
    fill.a *= layer.alpha;
    top.a *= layer.alpha;
    line.a *= layer.alpha;
    Vec2 low, high;
    shapeBounds(shape, low, high);
    int x0, y0, x1, y1;
    // Solid layers cover a wider area than they paint, because the outline and glow of the whole
    // figure need distances that far out.
    pixelBounds(shape, toCanvas, layer.outlineWidth + layer.soft + (solid ? reach : 0), x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t i = size_t(y * width_ + x);
            Vec2 p = toShape(toRecipe(x, y));
            float d = shapeDistance(shape, p) * toPixels;
            // Measured from the outer edge of the layer's own outline. This must come before the
            // skip below, since pixels the layer does not paint still need their distance.
            if (solid) nearest[i] = std::min(nearest[i], d - outlinePixels);
            if (d - outlinePixels > feather) continue;
            // The outline is the whole shape grown by its width, with the fill laid on top, so a
            // translucent fill shows the line colour through it.
            if (outlinePixels > 0) over(figure[i], premultiply(line, coverage(d - outlinePixels, feather)));
            Color c = fill;
            if (!layer.gradient.empty())
                c = mix(fill, top, std::clamp((p.y - low.y) / std::max(high.y - low.y, 1e-6f), 0.0f, 1.0f));
            over(figure[i], premultiply(c, coverage(d, feather)));
        }
}

RgbaImage Canvas::draw(const FramePose& pose) {
    const size_t count = size_t(width_) * size_t(height_);
    // The figure has its own buffer because the outline and glow beneath it are known only once
    // every layer has been drawn.
    std::vector<Premultiplied> ground(count), figure(count);
    // Pixels no solid layer reaches keep this huge distance and so get neither outline nor glow.
    std::vector<float> nearest(count, std::numeric_limits<float>::max());
    if (recipe_.shadow) drawShadow(pose, ground);

    const float outlineWidth = recipe_.outline ? recipe_.outline->width : 0;
    const float glowRadius = recipe_.glow ? recipe_.glow->radius : 0;
    // One pixel more than the wider of the two, for the anti-aliased edge.
    const float reach = std::max(outlineWidth, glowRadius) + unit_;
    const Affine figureToCanvas = figureTransform(pose);
    for (const RecipeLayer& layer : recipe_.layers) {
        if (!visible(layer, pose)) continue;
        // Stays the identity when the pose does not move this part. If the pose lists a part
        // twice, the last entry replaces the earlier one; they do not add up.
        Affine partToCanvas;
        for (const PartPose& p : pose.parts)
            if (p.part == layer.part)
                partToCanvas = Affine::translate(p.offset) *
                               Affine::about(p.pivot, Affine::rotate(p.rotation) * Affine::scale(p.scale));
        // From right to left: the shape is scaled and turned about its centre, put in its place,
        // moved with its part, then with the whole figure.
        const Affine shapeToCanvas = figureToCanvas * partToCanvas * Affine::translate(layer.shape.at) *
                                     Affine::rotate(layer.shape.rotation) * Affine::scale(layer.shape.scale);
        drawLayer(layer, shapeToCanvas, reach, figure, nearest);
    }

    // Under the figure: its glow, then its outline, both grown from the union of its solid shapes.
    const float outlinePixels = outlineWidth / unit_, glowPixels = glowRadius / unit_;
    const Color outline = recipe_.outline ? colour(recipe_.outline->colour) : Color{};
    Color glow = recipe_.glow ? colour(recipe_.glow->colour) : Color{};
    // The pose may raise the glow above the recipe's strength, but the factor stops at 1.
    if (recipe_.glow) glow.a *= std::clamp(recipe_.glow->alpha * pose.glow, 0.0f, 1.0f);
    for (size_t i = 0; i < count; ++i) {
        Premultiplied body;
        if (recipe_.outline) over(body, premultiply(outline, coverage(nearest[i] - outlinePixels, 1)));
        over(body, figure[i]);
        // Done after the outline is in and before the glow and shadow are joined, so a flash
        // whitens the outline but not those two.
        if (pose.flash > 0) {
            // Towards white of the same coverage (premultiplied white is the alpha itself).
            body.r += (body.a - body.r) * pose.flash;
            body.g += (body.a - body.g) * pose.flash;
            body.b += (body.a - body.b) * pose.flash;
        }
        Premultiplied& out = ground[i];
        // The glow fades with the square of the remaining distance: halfway out it has a quarter
        // of its strength. A radius of 0 can never enter this branch, so there is no division by
        // zero.
        if (recipe_.glow && nearest[i] > 0 && nearest[i] < glowPixels) {
            float t = 1 - nearest[i] / glowPixels;
            over(out, premultiply(glow, t * t));
        } else if (recipe_.glow && nearest[i] <= 0) {
            // Full glow also lies under the figure, so it shows through translucent parts and edge
            // pixels.
            over(out, premultiply(glow, 1));
        }
        over(out, body);
        // Scaling all four channels fades shadow, glow and figure together without shifting their
        // colours.
        out = {out.r * pose.alpha, out.g * pose.alpha, out.b * pose.alpha, out.a * pose.alpha};
    }
    return finish(ground);
}

RgbaImage Canvas::finish(const std::vector<Premultiplied>& picture) const {
    RgbaImage image;
    image.width = width_;
    image.height = height_;
    image.pixels.assign(size_t(width_) * size_t(height_) * 4, 0);
    auto source = [&](int x, int y) -> const Premultiplied& {
        // Mirroring happens only here, on the finished picture, so shadow, recoil and parts all
        // flip with it.
        return picture[size_t(y * width_ + (recipe_.mirror ? width_ - 1 - x : x))];
    };
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Premultiplied& p = source(x, y);
            uint8_t* o = &image.pixels[size_t(y * width_ + x) * 4];
            // Alpha this low would round to 0 anyway, and skipping it keeps the divisions below
            // away from 0. The pixel stays all zero, which the bleeding below takes as empty.
            if (p.a <= 1.0f / 512) continue;
            // Back to straight alpha: a premultiplied red of 0.25 at alpha 0.5 is stored as 128.
            o[0] = byte(p.r / p.a);
            o[1] = byte(p.g / p.a);
            o[2] = byte(p.b / p.a);
            o[3] = byte(p.a);
        }
    // Bleed colour into the transparent border, two pixels deep.
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass reads the old picture and writes a copy, so colour spreads exactly one pixel
        // per pass whatever the scan order.
        std::vector<uint8_t> next = image.pixels;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                uint8_t* o = &next[size_t(y * width_ + x) * 4];
                if (o[3] != 0 || (o[0] | o[1] | o[2]) != 0) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const uint8_t* q = &image.pixels[size_t(ny * width_ + nx) * 4];
                        // Empty neighbours are left out of the average, or they would darken it.
                        // Alpha is not touched, so filled pixels stay invisible.
                        if (q[3] == 0 && (q[0] | q[1] | q[2]) == 0) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += q[k];
                        ++n;
                    }
                if (n == 0) continue;
                for (int k = 0; k < 3; ++k) o[k] = uint8_t(sum[k] / n);
            }
        image.pixels = std::move(next);
    }
    return image;
}

}  // namespace

Color RgbaImage::at(int x, int y) const {
    // There is no range check: x and y must lie inside the picture.
    const uint8_t* p = &pixels[size_t(y * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void recipePixelSize(const SpriteRecipe& recipe, int& width, int& height) {
    // Even an empty size gives one pixel, so later divisions by width and height hold. Above 4096
    // the picture simply gets coarser.
    width = std::clamp(int(std::ceil(recipe.size.x * recipe.pixelsPerUnit)), 1, 4096);
    height = std::clamp(int(std::ceil(recipe.size.y * recipe.pixelsPerUnit)), 1, 4096);
}

RgbaImage rasteriseRecipe(const SpriteRecipe& recipe, const ColourTable& colours, const FramePose& pose) {
    return Canvas(recipe, colours).draw(pose);
}

}  // namespace pb
