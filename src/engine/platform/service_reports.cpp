#include "engine/platform/service_reports.h"

#include <algorithm>

namespace pb {

void ServiceReports::deliver(double now) {
    // A report may ask for more (a completed advert loads the next): those join when already due.
    constexpr int kMaxPasses = 16;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        std::vector<Entry> due;
        std::erase_if(entries_, [&](Entry& e) {
            if (e.due > now) return false;
            due.push_back(std::move(e));
            return true;
        });
        if (due.empty()) return;
        std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (Entry& e : due)
            if (Behaviour* b = e.listener.get()) e.report(*b);
    }
}

}  // namespace pb
