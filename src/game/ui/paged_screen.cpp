/*
 * Turns pages by switching on the one at `page_` and switching off the others, then brings the
 * label and arrows into line.
 */
#include "game/ui/paged_screen.h"

#include <algorithm>
#include <string>

#include "engine/core/registry.h"
#include "game/ui/page_arrows.h"

namespace pb {

void pagedScreen::describe(TypeBuilder<pagedScreen>& t) {
    t.field("pages", &pagedScreen::pages)
        .field("pageText", &pagedScreen::pageText)
        .field("previousButton", &pagedScreen::previousButton)
        .field("nextButton", &pagedScreen::nextButton)
        .operation("NextPage", &pagedScreen::NextPage)
        .operation("PreviousPage", &pagedScreen::PreviousPage);
}

void pagedScreen::show(int page) {
    const int count = int(pages.size());
    // Stops a step past either end. The inner max keeps the upper bound at 0 when there are no
    // pages, where clamp would otherwise get -1.
    page_ = std::clamp(page, 0, std::max(count - 1, 0));
    for (int i = 0; i < count; ++i)
        if (GameObject* shown = pages[size_t(i)].get()) shown->SetActive(i == page_);
    // Counted from 1 for the reader; an empty screen says "0 / 0".
    if (Text* label = pageText.get())
        label->setText(std::to_string(count == 0 ? 0 : page_ + 1) + " / " + std::to_string(count));
    lightPageArrows(previousButton, nextButton, page_, count);
}

}  // namespace pb
