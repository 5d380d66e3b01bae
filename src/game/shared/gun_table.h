#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/content_error.h"

namespace pb {

// One gun or melee weapon of the player, as a row of the content's gun table. The names in it are
// the names the components answer to in the scenes: a new gun is a row and its templates.
struct GunRow {
    std::string id;    // the table's own name for it: "purple"
    std::string name;  // what the shops call it: "Purple Gun"
    std::string key;   // its weapon-bar selector's key; empty for a weapon no selector chooses
    // What the guns that coins buy have; all empty (and the price 0) for a free weapon.
    int price = 0;
    std::string saved;      // the saved key, and the shops' ownership field of the same name
    std::string lock;       // the shops' field for the button that stands for its lock
    std::string buy;        // the shops' purchase operation
    std::string ammoPrice;  // the ammo shop's price field
    // How the player holds it: its template, the switcher's field for its object and the switcher's
    // operation that shows it (none for a weapon no selector chooses), its fire buttons' fields and
    // their labels.
    std::string templateName;
    std::string weapon;
    std::string select;
    std::vector<std::string> buttons;
    std::vector<std::string> fireLabels;
    int pilot = 0;       // the built-in pilot's turn for it among the guns it fires, from 1; 0 never
    bool crowd = false;  // what the pilot takes up when enemies crowd it
    // What the shops show of it: damage of a hit, seconds between shots (0 for a weapon that hurts
    // while it touches), and the mana its special costs.
    int damage = 0;
    float rate = 0;
    int mana = 0;

    bool sold() const { return !saved.empty(); }
};

// The index of a gun that coins buy among the table's sold guns, in table order: the order in which
// the shops keep their ownership fields and locks.
using ShopGun = size_t;

class GunTable {
public:
    static constexpr const char* kFile = "guns.json";

    // Reads `folder`/guns.json, if there is one; a problem names the file, the line and the row, and
    // leaves the table without that row.
    static GunTable load(const std::filesystem::path& folder, ContentErrors& errors);

    const std::vector<GunRow>& rows() const { return rows_; }
    size_t soldCount() const { return sold_.size(); }
    const GunRow& sold(ShopGun gun) const { return rows_[sold_[gun]]; }
    // The sold guns cheapest first: the order of the shops' item IDs.
    const std::vector<ShopGun>& byPrice() const { return byPrice_; }
    // The sold gun with table id `id`.
    std::optional<ShopGun> findSold(std::string_view id) const;
    // The keys of the guns the pilot fires, in its turn order; the key of the weapon it takes up in a
    // crowd, if any.
    std::vector<std::string> pilotKeys() const;
    std::optional<std::string> crowdKey() const;

private:
    void add(GunRow row);
    std::vector<GunRow> rows_;
    std::vector<size_t> sold_;
    std::vector<ShopGun> byPrice_;
};

// The process's table, read once before the components are registered (their field and operation
// names come from it) and kept for the run.
const GunTable& gunTable();
ContentErrors loadGunTable(const std::filesystem::path& contentFolder);

}  // namespace pb
