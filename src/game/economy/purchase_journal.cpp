/*
 * Remembers paid transactions as a mark, below which every number counts as paid, plus one key for
 * each number paid above it. Recording the number at the mark advances it over any keys that
 * follow on; other numbers get a key until there are too many, and then the mark jumps to the
 * lowest key.
 */
#include "game/economy/purchase_journal.h"

#include <algorithm>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/platform/settings_store.h"
#include "engine/platform/transaction_id.h"

namespace pb {

namespace {

constexpr std::string_view kEntryPrefix = "transaction.";

// The numbers of the entries above the mark, in increasing order.
std::vector<std::int64_t> looseEntries(const SettingsStore& settings) {
    std::vector<std::int64_t> numbers;
    for (const auto& [key, value] : settings.entries())
        if (key.starts_with(kEntryPrefix))
            if (auto number = transactionNumber(std::string_view(key).substr(kEntryPrefix.size())))
                numbers.push_back(*number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

std::string PurchaseJournal::entryKey(std::int64_t number) {
    return std::string(kEntryPrefix) + transactionId(number);
}

std::int64_t PurchaseJournal::mark() const {
    // Never below 1, so a fresh record has nothing paid from 1 up, and highest() gives 0.
    return std::max(1, settings_.GetInt(kMarkKey, 1));
}

bool PurchaseJournal::holds(std::int64_t number) const {
    return number < mark() || settings_.HasKey(entryKey(number));
}

std::int64_t PurchaseJournal::highest() const {
    const std::vector<std::int64_t> loose = looseEntries(settings_);
    return std::max(mark() - 1, loose.empty() ? 0 : loose.back());
}

// Moves the mark to `to` and past the entries that follow on from it, dropping the entries it passes.
bool PurchaseJournal::setMark(std::int64_t to) {
    const std::vector<std::int64_t> loose = looseEntries(settings_);
    // One pass is enough because the entries are sorted: from 5 with entries 5, 6 and 8, the mark
    // stops at 7 and 8 keeps its key.
    for (std::int64_t number : loose)
        if (number == to) ++to;
    // The mark is written before any key is deleted, so a refused write leaves each paid number
    // still held.
    if (to > kMaxTransactionNumber || !settings_.SetInt(kMarkKey, static_cast<int>(to))) return false;
    for (std::int64_t number : loose)
        if (number < to) settings_.DeleteKey(entryKey(number));
    return true;
}

bool PurchaseJournal::record(std::int64_t number) {
    if (holds(number)) return true;
    if (number == mark()) return setMark(number + 1);
    if (!settings_.SetInt(entryKey(number), 1)) return false;
    const std::vector<std::int64_t> loose = looseEntries(settings_);
    if (loose.size() <= static_cast<std::size_t>(kMaxLooseEntries)) return true;
    spdlog::warn("purchases: transactions below {} were never paid; the journal no longer waits for them",
                 loose.front());
    // The number already has its own key here, so it counts as recorded even if the mark stays
    // put.
    if (!setMark(loose.front())) spdlog::warn("purchases: the journal's mark cannot be moved");
    return true;
}

}  // namespace pb
