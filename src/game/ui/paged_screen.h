#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;

// A screen of pages shown one at a time (the credits): next and previous stop at the ends, and
// `pageText` says where the reader is ("1 / 2").
class pagedScreen final : public Behaviour {
public:
    std::vector<Ref<GameObject>> pages;
    Ref<Text> pageText;
    Ref<Button> previousButton;
    Ref<Button> nextButton;

    void NextPage() { show(page_ + 1); }
    void PreviousPage() { show(page_ - 1); }
    int page() const { return page_; }

    void Start() override { show(0); }

    static void describe(TypeBuilder<pagedScreen>& t);

private:
    void show(int page);
    int page_ = 0;
};

}  // namespace pb
