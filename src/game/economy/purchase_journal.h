#pragma once

#include <cstdint>
#include <string>

namespace pb {

class SettingsStore;

// The saved record of the store transactions that have been paid, in the saved settings: every
// number below a mark ("transactionsPaidBelow") and, one key each ("transaction.T<n>"), those paid
// above it out of turn. Paying the number at the mark moves the mark past it and past the keys that
// follow it, so the record stays a key or two however many packs are bought, and still refuses every
// transaction it has seen. It is the judge of what was paid, whatever became of the store's own file.
class PurchaseJournal {
public:
    static constexpr const char* kMarkKey = "transactionsPaidBelow";
    // Transactions paid out of turn are kept one key each up to this many; past it the mark jumps
    // over the oldest gap. A gap is a purchase told but never paid (a product the game does not sell),
    // and the store tells every pending one again before a new one, so none that could still pay
    // stays below this many later ones.
    static constexpr int kMaxLooseEntries = 64;

    explicit PurchaseJournal(SettingsStore& settings) : settings_(settings) {}

    bool holds(std::int64_t number) const;
    // The highest number the record has seen; 0 for none.
    std::int64_t highest() const;
    // Records the number as paid, in memory (the caller saves). False, with nothing changed, when the
    // settings refuse the keys it needs.
    bool record(std::int64_t number);

    static std::string entryKey(std::int64_t number);

private:
    std::int64_t mark() const;
    bool setMark(std::int64_t mark);

    SettingsStore& settings_;
};

}  // namespace pb
