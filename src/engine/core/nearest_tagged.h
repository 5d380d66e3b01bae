#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"

namespace pb {

// The nearest active object with a tag, the plain way: every object World::tagged lists, in that
// order, the first of equal distances winning. Null when there is none. The grid below must agree
// with this exactly.
GameObject* nearestTaggedByScan(const World& world, TagId tag, Vec2 point);

// Answers "which active object with this tag is nearest to a point" at a cost that follows what is
// near the point rather than how many objects carry the tag: a uniform grid of the tagged objects,
// searched in rings of cells outward until no unsearched cell can hold anything closer. The answer
// is the one nearestTaggedByScan gives, ties included.
//
// A tag's grid is built at its first search in a frame from the positions of that moment, and again
// within the frame when the tag's members change (an object made, activated, deactivated, retagged
// or freed); objects that only move show their new places from the next frame on. Many searchers in
// one frame therefore share one build.
class NearestTagged final : public std::enable_shared_from_this<NearestTagged> {
public:
    // The world's shared index: made and offered as the world's service at the first call, it lasts
    // while anyone holds it.
    static std::shared_ptr<NearestTagged> shared(World& world);

    explicit NearestTagged(World& world);
    ~NearestTagged();
    NearestTagged(const NearestTagged&) = delete;
    NearestTagged& operator=(const NearestTagged&) = delete;

    GameObject* nearest(TagId tag, Vec2 point);
    // A tag no object ever carried has no members.
    GameObject* nearest(std::string_view tag, Vec2 point);

private:
    struct Entry {
        Vec2 position;
        uint32_t rank;  // place in the world's list of the tag: the tie-break
        ObjectId id;    // still at `rank` in the list while the members are as built
    };

    // One tag's objects, sorted by cell, each cell in rank order.
    struct Grid {
        uint64_t builtFrame = UINT64_MAX;
        // What the world's list looked like at the build, to notice members coming and going.
        size_t listSize = 0;
        GameObject* const* listData = nullptr;
        GameObject* listBack = nullptr;

        Vec2 origin;
        float cellSize = 1;
        float inverseCellSize = 1;
        float slack = 0;  // covers float rounding in where an entry and its cell's edges fall
        int columns = 0;
        int rows = 0;
        std::vector<uint32_t> cellStart;  // columns * rows + 1 offsets into entries
        std::vector<Entry> entries;

        bool matches(std::span<GameObject* const> members, uint64_t frame) const;
        int column(float x) const;
        int row(float y) const;
        float distanceToCell(Vec2 point, int column, int row) const;
        float ringLowerBound(Vec2 point, int column, int row, int ring) const;
    };

    struct Found {
        GameObject* object = nullptr;
        bool membersChanged = false;  // the grid no longer describes the list; build and search again
    };

    void build(Grid& grid, std::span<GameObject* const> members, uint64_t frame);
    static Found search(const Grid& grid, std::span<GameObject* const> members, Vec2 point);

    World& world_;
    std::vector<Grid> grids_;  // by tag id
    // Kept between builds for their memory.
    std::vector<Entry> unsorted_;
    std::vector<uint32_t> cellOf_;
    std::vector<uint32_t> next_;
};

}  // namespace pb
