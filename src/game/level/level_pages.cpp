/*
 * Keeps one page object of the level select active and brings the label and arrows into line with
 * it. Start and both turning operations go through show, the one place that changes page_, so the
 * pages, label and arrows cannot disagree.
 */
#include "game/level/level_pages.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/level/level_unlock.h"
#include "game/ui/page_arrows.h"

namespace pb {

void levelPages::describe(TypeBuilder<levelPages>& t) {
    t.field("pages", &levelPages::pages)
        .field("levelsPerPage", &levelPages::levelsPerPage)
        .field("pageLabel", &levelPages::pageLabel)
        .field("previousButton", &levelPages::previousButton)
        .field("nextButton", &levelPages::nextButton)
        .operation("NextPage", &levelPages::NextPage)
        .operation("PreviousPage", &levelPages::PreviousPage);
}

void levelPages::Start() {
    const SettingsStore* store = world().service<SettingsStore>();
    // The count of unlocked buttons, read as the level select reads it: the furthest is the last.
    const int unlocked = store ? store->GetInt(kLevelsUnlockedKey, 1) : 1;
    // With 6 to a page, 6 unlocked levels open page 0 and 7 open page 1. A page size of zero or
    // less falls back to the first page.
    const int furthest = levelsPerPage > 0 ? (std::max(unlocked, 1) - 1) / levelsPerPage : 0;
    show(std::min(furthest, std::max(static_cast<int>(pages.size()) - 1, 0)));
}

void levelPages::NextPage() {
    show(page_ + 1);
}

void levelPages::PreviousPage() {
    show(page_ - 1);
}

void levelPages::show(int page) {
    const int count = static_cast<int>(pages.size());
    // Must come before the clamp, whose upper bound would be -1, below its lower one.
    if (count == 0) return;
    // Turning past either end lands on the same page again.
    page_ = std::clamp(page, 0, count - 1);
    for (int i = 0; i < count; ++i)
        if (GameObject* p = pages[static_cast<size_t>(i)].get()) p->SetActive(i == page_);
    if (Text* label = pageLabel.get())
        label->setText("Page " + std::to_string(page_ + 1) + " of " + std::to_string(count));
    lightPageArrows(previousButton, nextButton, page_, count);
}

}  // namespace pb
