/*
 * A queue holds sentences until they are taken, while a set remembers them beyond that, so taking
 * one does not let it be told again before resolved().
 */
#include "engine/ui/player_notices.h"

namespace pb {

void PlayerNotices::tell(std::string_view sentence) {
    if (!told_.emplace(sentence).second) return;
    waiting_.emplace_back(sentence);
}

void PlayerNotices::resolved(std::string_view sentence) {
    if (auto found = told_.find(sentence); found != told_.end()) told_.erase(found);
}

std::optional<std::string> PlayerNotices::take() {
    if (waiting_.empty()) return std::nullopt;
    std::string sentence = std::move(waiting_.front());
    waiting_.pop_front();
    return sentence;
}

}  // namespace pb
