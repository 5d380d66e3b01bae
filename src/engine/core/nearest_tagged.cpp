#include "engine/core/nearest_tagged.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pb {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Cells per object at most; beyond this, empty cells cost more to walk than they save.
constexpr size_t kCellsPerObject = 2;
constexpr size_t kSpareCells = 16;
}  // namespace

GameObject* nearestTaggedByScan(const World& world, TagId tag, Vec2 point) {
    GameObject* best = nullptr;
    float bestDistance = kInfinity;
    for (GameObject* o : world.tagged(tag)) {
        const float d = distance(point, o->position());
        if (d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

std::shared_ptr<NearestTagged> NearestTagged::shared(World& world) {
    if (NearestTagged* existing = world.service<NearestTagged>()) return existing->shared_from_this();
    auto made = std::make_shared<NearestTagged>(world);
    world.provide<NearestTagged>(made.get());
    return made;
}

NearestTagged::NearestTagged(World& world) : world_(world) {}

NearestTagged::~NearestTagged() {
    if (world_.service<NearestTagged>() == this) world_.provide<NearestTagged>(nullptr);
}

GameObject* NearestTagged::nearest(std::string_view tag, Vec2 point) {
    auto id = world_.tags().find(tag);
    return id ? nearest(*id, point) : nullptr;
}

GameObject* NearestTagged::nearest(TagId tag, Vec2 point) {
    if (tag >= grids_.size()) grids_.resize(size_t(tag) + 1);
    Grid& grid = grids_[tag];
    const auto members = world_.tagged(tag);
    const uint64_t frame = world_.time().frameCount;
    if (!grid.matches(members, frame)) build(grid, members, frame);
    Found found = search(grid, members, point);
    if (found.membersChanged) {
        build(grid, members, frame);
        found = search(grid, members, point);
    }
    return found.object;
}

bool NearestTagged::Grid::matches(std::span<GameObject* const> members, uint64_t frame) const {
    // Members are only ever appended or swapped into the place of one that left, so a list that
    // came and went changes its size, its storage or its last member.
    return builtFrame == frame && listSize == members.size() && listData == members.data() &&
           listBack == (members.empty() ? nullptr : members.back());
}

void NearestTagged::build(Grid& grid, std::span<GameObject* const> members, uint64_t frame) {
    grid.builtFrame = frame;
    grid.listSize = members.size();
    grid.listData = members.data();
    grid.listBack = members.empty() ? nullptr : members.back();

    // An object whose distance cannot be finite is never nearer than anything, so it stays out.
    unsorted_.clear();
    Vec2 low{kInfinity, kInfinity}, high{-kInfinity, -kInfinity};
    for (size_t i = 0; i < members.size(); ++i) {
        const Vec2 p = members[i]->position();
        if (!finite(p)) continue;
        unsorted_.push_back({p, uint32_t(i), members[i]->id()});
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    grid.entries.clear();
    grid.cellStart.clear();
    grid.columns = grid.rows = 0;
    const size_t n = unsorted_.size();
    if (n == 0) return;

    grid.origin = low;
    const float width = high.x - low.x, height = high.y - low.y;
    const size_t cellLimit = kCellsPerObject * n + kSpareCells;
    float cell = 1;
    double columns = 1, rows = 1;
    if (std::isfinite(width) && std::isfinite(height) && (width > 0 || height > 0)) {
        // About one object per cell where they spread evenly; a line of objects gets cells along it.
        const double area = double(width) * height;
        cell = area > 0 ? float(std::sqrt(area / double(n))) : std::max(width, height) / float(n);
        if (!(cell > 0)) cell = std::max(width, height);
        for (;;) {
            columns = std::floor(double(width) / cell) + 1;
            rows = std::floor(double(height) / cell) + 1;
            if (columns * rows <= double(cellLimit)) break;
            cell *= 1.5f;
        }
    }
    grid.cellSize = cell;
    grid.inverseCellSize = 1 / cell;
    grid.columns = int(columns);
    grid.rows = int(rows);
    const float magnitude = std::max({std::abs(low.x), std::abs(low.y), std::abs(high.x), std::abs(high.y)});
    grid.slack = cell * 1e-4f + magnitude * 1e-6f;

    // A counting sort keeps each cell in rank order.
    const size_t cellCount = size_t(grid.columns) * size_t(grid.rows);
    grid.cellStart.assign(cellCount + 1, 0);
    cellOf_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = unsorted_[i].position;
        cellOf_[i] = uint32_t(size_t(grid.row(p.y)) * size_t(grid.columns) + size_t(grid.column(p.x)));
        ++grid.cellStart[cellOf_[i] + 1];
    }
    for (size_t c = 0; c < cellCount; ++c) grid.cellStart[c + 1] += grid.cellStart[c];
    grid.entries.resize(n);
    next_.assign(grid.cellStart.begin(), grid.cellStart.end() - 1);
    for (size_t i = 0; i < n; ++i) grid.entries[next_[cellOf_[i]]++] = unsorted_[i];
}

int NearestTagged::Grid::column(float x) const {
    const float f = (x - origin.x) * inverseCellSize;
    if (!(f >= 0)) return 0;
    return f >= float(columns - 1) ? columns - 1 : int(f);
}

int NearestTagged::Grid::row(float y) const {
    const float f = (y - origin.y) * inverseCellSize;
    if (!(f >= 0)) return 0;
    return f >= float(rows - 1) ? rows - 1 : int(f);
}

float NearestTagged::Grid::distanceToCell(Vec2 point, int c, int r) const {
    // The outer cells reach out without end: whatever rounding clamped into them is still inside.
    const float x0 = c == 0 ? -kInfinity : origin.x + float(c) * cellSize;
    const float x1 = c == columns - 1 ? kInfinity : origin.x + float(c + 1) * cellSize;
    const float y0 = r == 0 ? -kInfinity : origin.y + float(r) * cellSize;
    const float y1 = r == rows - 1 ? kInfinity : origin.y + float(r + 1) * cellSize;
    const float dx = point.x < x0 ? x0 - point.x : (point.x > x1 ? point.x - x1 : 0);
    const float dy = point.y < y0 ? y0 - point.y : (point.y > y1 ? point.y - y1 : 0);
    return std::sqrt(dx * dx + dy * dy);
}

float NearestTagged::Grid::ringLowerBound(Vec2 point, int c, int r, int ring) const {
    // Every cell of the ring, and of every ring beyond, lies past one of the four lines at `ring`
    // cells from the point's cell.
    const float right = origin.x + float(c + ring) * cellSize - point.x;
    const float left = point.x - (origin.x + float(c - ring + 1) * cellSize);
    const float up = origin.y + float(r + ring) * cellSize - point.y;
    const float down = point.y - (origin.y + float(r - ring + 1) * cellSize);
    return std::max(0.0f, std::min({right, left, up, down}));
}

NearestTagged::Found NearestTagged::search(const Grid& grid, std::span<GameObject* const> members,
                                           Vec2 point) {
    Found found;
    if (grid.entries.empty() || !finite(point)) return found;
    float best = kInfinity;
    uint32_t bestRank = 0;
    const int pc = grid.column(point.x), pr = grid.row(point.y);
    const int lastRing = std::max({pc, grid.columns - 1 - pc, pr, grid.rows - 1 - pr});
    const float pointSlack = std::max(std::abs(point.x), std::abs(point.y)) * 1e-6f;

    auto tolerance = [&] { return grid.slack + pointSlack + best * 1e-6f; };
    auto visit = [&](int c, int r) {
        if (grid.distanceToCell(point, c, r) > best + tolerance()) return true;
        const size_t cell = size_t(r) * size_t(grid.columns) + size_t(c);
        for (uint32_t i = grid.cellStart[cell]; i < grid.cellStart[cell + 1]; ++i) {
            const Entry& e = grid.entries[i];
            if (e.rank >= members.size() || members[e.rank]->id() != e.id) return false;
            const float d = distance(point, e.position);
            if (d < best || (d == best && found.object && e.rank < bestRank)) {
                best = d;
                bestRank = e.rank;
                found.object = members[e.rank];
            }
        }
        return true;
    };

    for (int ring = 0; ring <= lastRing; ++ring) {
        if (ring > 0 && grid.ringLowerBound(point, pc, pr, ring) > best + tolerance()) break;
        const int c0 = pc - ring, c1 = pc + ring, r0 = pr - ring, r1 = pr + ring;
        bool ok = true;
        for (int c = std::max(c0, 0); ok && c <= std::min(c1, grid.columns - 1); ++c) {
            if (r0 >= 0) ok = visit(c, r0);
            if (ok && ring > 0 && r1 < grid.rows) ok = visit(c, r1);
        }
        for (int r = std::max(r0 + 1, 0); ok && r <= std::min(r1 - 1, grid.rows - 1); ++r) {
            if (c0 >= 0) ok = visit(c0, r);
            if (ok && ring > 0 && c1 < grid.columns) ok = visit(c1, r);
        }
        if (!ok) return {nullptr, true};
    }
    return found;
}

}  // namespace pb
