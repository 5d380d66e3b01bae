#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;

// Shows one page of the level select at a time, with buttons (and keys) to turn the pages; they stop
// at the first and the last page, where the arrow that leads nowhere is greyed. It opens on the
// page of the furthest level unlocked.
class levelPages final : public Behaviour {
public:
    std::vector<Ref<GameObject>> pages;
    int levelsPerPage = 6;
    Ref<Text> pageLabel;
    Ref<Button> previousButton;
    Ref<Button> nextButton;

    void Start() override;
    void NextPage();
    void PreviousPage();
    int page() const { return page_; }

    static void describe(TypeBuilder<levelPages>& t);

private:
    void show(int page);
    int page_ = 0;
};

}  // namespace pb
