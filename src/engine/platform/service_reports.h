#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

// The reports a local service owes the game's components, each due at a moment of real time. They are
// handed out on the main thread, in the order they fell due; one whose component has gone is dropped.
class ServiceReports {
public:
    // `report` runs with the listener as the interface L, when the listener implements it.
    template <class L, class F>
    void add(Behaviour& listener, double due, F report) {
        entries_.push_back({Ref<Behaviour>(listener), due, order_++, [report](Behaviour& b) {
                                if (auto* l = dynamic_cast<L*>(&b)) report(*l);
                            }});
    }
    // Delivers every report due at `now`, including those the deliveries themselves make due.
    void deliver(double now);
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        Ref<Behaviour> listener;
        double due;
        unsigned long long order;
        std::function<void(Behaviour&)> report;
    };
    std::vector<Entry> entries_;
    unsigned long long order_ = 0;
};

}  // namespace pb
