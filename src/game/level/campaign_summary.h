#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class SettingsStore;
class Text;

// The campaign in a line: the time played in cleared levels and the coins they brought in.
std::string campaignTotalsText(const SettingsStore& store);
// That line, then each level of `buildOrder` with its best clear, three to a line ("-" for a level
// not cleared yet).
std::string campaignSummaryText(const SettingsStore& store, const std::vector<std::string>& buildOrder);

// Writes the campaign's summary on `label` as the scene starts (the closing screen).
class campaignSummary final : public Behaviour {
public:
    Ref<Text> label;

    void Start() override;

    static void describe(TypeBuilder<campaignSummary>& t);
};

}  // namespace pb
