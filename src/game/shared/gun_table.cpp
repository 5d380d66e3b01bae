/*
 * Turns guns.json into the process's gun table. `load` sends each cell of a row through the setter
 * its column name finds, checks the finished row against the rows kept so far, and hands it to
 * `add`, which also indexes it for the shops. A faulty row is reported and left out while the
 * others still load, so a caller can get both errors and a usable table. The result lives in one
 * static that `loadGunTable` fills and `gunTable` hands out read-only; until it is filled, the
 * table is empty.
 */
#include "game/shared/gun_table.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "engine/data/content_path.h"
#include "engine/data/json_reader.h"
#include "engine/data/value_reader.h"

namespace pb {

namespace {

using Setter = std::function<bool(GunRow&, const Json&, std::string&)>;

// Makes the setter for one scalar column: it reads the JSON value as the member's own type and
// stores it only on success, so a refused cell leaves the row's default in place.
template <class T>
Setter into(T GunRow::*member) {
    return [member](GunRow& row, const Json& value, std::string& problem) {
        std::optional<T> read;
        // `if constexpr` drops the readers of the other types, whose results could not all be
        // assigned to `read`. A member of a new type needs its own branch here; without one `read`
        // stays empty and the cell is refused with no message.
        if constexpr (std::is_same_v<T, bool>) read = readBool(value, problem);
        if constexpr (std::is_same_v<T, int>) read = readInt(value, problem);
        if constexpr (std::is_same_v<T, float>) read = readFloat(value, problem);
        if constexpr (std::is_same_v<T, std::string>) read = readString(value, problem);
        if (read) row.*member = std::move(*read);
        return read.has_value();
    };
}

Setter intoList(std::vector<std::string> GunRow::*member) {
    return [member](GunRow& row, const Json& value, std::string& problem) {
        if (!value.is_array()) {
            problem = "expected a list of names, got " + describeJson(value);
            return false;
        }
        // Gathered aside and moved in at the end, so one bad item refuses the whole list and the
        // row never holds half of it.
        std::vector<std::string> names;
        for (const Json& item : value) {
            std::optional<std::string> name = readString(item, problem);
            if (!name) return false;
            names.push_back(std::move(*name));
        }
        row.*member = std::move(names);
        return true;
    };
}

// A new `GunRow` member can be set from the file only once it has a line here, as a column not
// listed is reported as unknown. A listed column that a row omits keeps the member's default.
const std::vector<std::pair<std::string, Setter>>& columns() {
    static const std::vector<std::pair<std::string, Setter>> kColumns{
        {"id", into(&GunRow::id)},
        {"name", into(&GunRow::name)},
        {"key", into(&GunRow::key)},
        {"price", into(&GunRow::price)},
        {"saved", into(&GunRow::saved)},
        {"lock", into(&GunRow::lock)},
        {"buy", into(&GunRow::buy)},
        {"ammoPrice", into(&GunRow::ammoPrice)},
        {"template", into(&GunRow::templateName)},
        {"weapon", into(&GunRow::weapon)},
        {"select", into(&GunRow::select)},
        {"buttons", intoList(&GunRow::buttons)},
        {"fireLabels", intoList(&GunRow::fireLabels)},
        {"pilot", into(&GunRow::pilot)},
        {"crowd", into(&GunRow::crowd)},
        {"damage", into(&GunRow::damage)},
        {"rate", into(&GunRow::rate)},
        {"mana", into(&GunRow::mana)},
    };
    return kColumns;
}

// What makes a row unusable, checked against the rows before it: the names it gives the
// components must be its own, and a gun is either sold with all that selling takes or free.
std::optional<std::string> rowProblem(const GunRow& row, std::set<std::string>& taken) {
    if (row.id.empty() || row.name.empty() || row.weapon.empty() || row.templateName.empty())
        return "a gun needs an \"id\", a \"name\", a \"weapon\" and a \"template\"";
    // Any one sign of a sale demands them all: a price of 0 with a "saved" key is refused, and so
    // is a price of -5 with nothing else. That is why `sold` may look at `saved` alone.
    const bool anySale = row.price != 0 || !row.saved.empty() || !row.lock.empty() || !row.buy.empty() ||
                         !row.ammoPrice.empty();
    const bool fullSale = row.price > 0 && !row.saved.empty() && !row.lock.empty() && !row.buy.empty() &&
                          !row.ammoPrice.empty();
    if (anySale && !fullSale)
        return "a gun for sale needs a \"price\" above 0, \"saved\", \"lock\", \"buy\" and \"ammoPrice\"";
    if (row.fireLabels.size() > row.buttons.size()) return "more \"fireLabels\" than \"buttons\"";
    if (row.pilot < 0 || row.damage < 0 || row.rate < 0 || row.mana < 0)
        return "\"pilot\", \"damage\", \"rate\" and \"mana\" cannot be negative";
    // The shops and the switcher each answer to their own names.
    std::vector<std::string> names{"id:" + row.id};
    for (const std::string* name : {&row.saved, &row.lock, &row.buy, &row.ammoPrice})
        if (!name->empty()) names.push_back("shop:" + *name);
    for (const std::string* name : {&row.weapon, &row.select})
        if (!name->empty()) names.push_back("switch:" + *name);
    for (const std::string& button : row.buttons) names.push_back("switch:" + button);
    if (!row.key.empty()) names.push_back("key:" + row.key);
    // The prefix keeps kinds of names apart: "purple" may be both an id and a key, but not both a
    // weapon and a "select", since those two share "switch:". Inserting also catches a name
    // repeated within the row itself. The message cuts the prefix off again.
    for (const std::string& name : names)
        if (!taken.insert(name).second)
            return "\"" + name.substr(name.find(':') + 1) + "\" is used twice in the table";
    return std::nullopt;
}

// Built empty on first use, which avoids depending on the order in which other statics are set up.
GunTable& processTable() {
    static GunTable table;
    return table;
}

}  // namespace

GunTable GunTable::load(const std::filesystem::path& folder, ContentErrors& errors) {
    const std::filesystem::path file = folder / kFile;
    ErrorList list(displayPath(file));
    GunTable table;
    // Content without guns (a test's small arena) has no table; a scene that names a gun's field
    // is then refused where it names it.
    if (std::error_code ec; !std::filesystem::exists(file, ec)) return table;
    const JsonLimits limits;
    std::optional<std::string> text = readContentFile(file, limits.maxBytes, list);
    std::optional<JsonDocument> doc = text ? parseJson(*text, limits, list) : std::nullopt;
    // Stays null unless the file was read, parsed and holds a "guns" array; the row loop then does
    // not run, and the empty table is returned with the errors.
    const Json* guns = nullptr;
    if (doc && doc->root().is_object() && doc->root().contains("guns") && doc->root()["guns"].is_array())
        guns = &doc->root()["guns"];
    else if (doc)
        list.add(doc->line(doc->root()), {}, "expected {\"guns\": [...]}");
    std::set<std::string> taken;
    for (size_t i = 0; guns && i < guns->size(); ++i) {
        const Json& item = (*guns)[i];
        const std::string where = "guns[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            list.add(doc->line(item), where, "expected a gun, got " + describeJson(item));
            continue;
        }
        GunRow row;
        // A bad cell does not end the loop over the cells, so one load reports every bad column of
        // the row. The row is then dropped before `rowProblem`, and its names are not marked as
        // taken.
        bool usable = true;
        for (const auto& cell : item.items()) {
            const std::string& column = cell.key();
            const Json& value = cell.value();
            const auto known = std::find_if(columns().begin(), columns().end(),
                                            [&](const auto& c) { return c.first == column; });
            std::string problem;
            if (known == columns().end())
                problem = "unknown column \"" + column + "\"";
            else if (known->second(row, value, problem))
                continue;
            list.add(doc->line(value), where, "\"" + column + "\": " + problem);
            usable = false;
        }
        if (!usable) continue;
        // The order matters: `rowProblem` has refused an empty template name before the path is
        // built, and `checkContentName` must pass the name before it becomes part of a path. The
        // file is looked up only for a row that has no problem so far.
        std::optional<std::string> problem = rowProblem(row, taken);
        if (std::error_code ec; !problem && (checkContentName(row.templateName) ||
                                             !std::filesystem::is_regular_file(
                                                 folder / "templates" / (row.templateName + ".json"), ec)))
            problem = "\"template\": no template \"" + row.templateName + "\"";
        if (problem) {
            list.add(doc->line(item), where + " \"" + row.id + "\"", *problem);
            continue;
        }
        table.add(std::move(row));
    }
    append(errors, list.take());
    return table;
}

void GunTable::add(GunRow row) {
    // Asked before the move, which may leave the row's strings empty.
    const bool forSale = row.sold();
    rows_.push_back(std::move(row));
    if (!forSale) return;
    // Both lists hold indices, which stay right when `rows_` reallocates or the table is moved.
    // With a free gun, then one at 300 and one at 100, `sold_` is {1, 2}, indices into `rows_`,
    // and `byPrice_` is {1, 0}, indices into `sold_`.
    sold_.push_back(rows_.size() - 1);
    byPrice_.push_back(sold_.size() - 1);
    // Equal prices keep the table's order.
    std::stable_sort(byPrice_.begin(), byPrice_.end(),
                     [this](ShopGun a, ShopGun b) { return sold(a).price < sold(b).price; });
}

// The result counts sold guns only, so it goes to `sold`, not into `rows`.
std::optional<ShopGun> GunTable::findSold(std::string_view id) const {
    for (ShopGun gun = 0; gun < sold_.size(); ++gun)
        if (sold(gun).id == id) return gun;
    return std::nullopt;
}

std::vector<std::string> GunTable::pilotKeys() const {
    std::vector<const GunRow*> guns;
    for (const GunRow& row : rows_)
        if (row.pilot > 0 && !row.key.empty()) guns.push_back(&row);
    // Sorts pointers rather than the table's rows, whose order the other indices rely on. Turns 2,
    // 0, 1 give the third gun's key, then the first's; guns with equal turns stay in table order.
    std::stable_sort(guns.begin(), guns.end(),
                     [](const GunRow* a, const GunRow* b) { return a->pilot < b->pilot; });
    std::vector<std::string> keys;
    for (const GunRow* row : guns) keys.push_back(row->key);
    return keys;
}

std::optional<std::string> GunTable::crowdKey() const {
    // The first crowd weapon that has a key wins; later ones are ignored.
    for (const GunRow& row : rows_)
        if (row.crowd && !row.key.empty()) return row.key;
    return std::nullopt;
}

const GunTable& gunTable() {
    return processTable();
}

ContentErrors loadGunTable(const std::filesystem::path& contentFolder) {
    ContentErrors errors;
    // Replaces the contents, not the object: a reference from `gunTable` stays good and sees the
    // new rows, but references to single rows from before do not survive.
    processTable() = GunTable::load(contentFolder, errors);
    return errors;
}

}  // namespace pb
