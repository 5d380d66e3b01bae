#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace pb {

// What the game must tell the player about its services (an advert that failed, a purchase that
// could not be kept), a World service: `world.service<PlayerNotices>()`. The frontend shows the
// sentences one after the other over everything.
//
// Each trouble is told once: telling a sentence already told does nothing until `resolved` says the
// trouble is over, so a failure met on every load or every purchase is not repeated on screen.
class PlayerNotices {
public:
    void tell(std::string_view sentence);
    void resolved(std::string_view sentence);
    // The next sentence to show, in the order they were told.
    std::optional<std::string> take();

private:
    std::set<std::string, std::less<>> told_;
    std::deque<std::string> waiting_;
};

}  // namespace pb
