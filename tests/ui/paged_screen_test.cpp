// The credits' pages: one shown at a time, stopping at either end, with the page number beside them.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/ui/paged_screen.h"

namespace pb {
namespace {

// Puts a pager over two objects in a bare World, runs one step before the first checks, then calls
// PreviousPage and NextPage directly instead of pressing the buttons. No step follows those calls,
// so a page change has to update the objects, the number and both buttons before it returns.
// page() counts from 0 while the text counts from 1.
TEST(PagedScreen, ShowsOnePageAtATimeAndStopsAtTheEnds) {
    World world;
    GameObject& first = world.CreateObject("first");
    GameObject& second = world.CreateObject("second");
    auto& pages = world.CreateObject("credits").AddComponent<pagedScreen>();
    pages.pages = {Ref<GameObject>(&first), Ref<GameObject>(&second)};
    Text& number = world.CreateObject("number").AddComponent<Text>();
    pages.pageText.reset(&number);
    Button& previous = world.CreateObject("previous").AddComponent<Button>();
    Button& next = world.CreateObject("next").AddComponent<Button>();
    pages.previousButton.reset(&previous);
    pages.nextButton.reset(&next);
    world.step(1.0f / 60);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(number.text, "1 / 2");
    EXPECT_FALSE(previous.interactable) << "greyed on the first page";
    EXPECT_TRUE(next.interactable);

    pages.PreviousPage();
    EXPECT_EQ(pages.page(), 0) << "no page before the first";
    pages.NextPage();
    // With pages 0 and 1, the first call reaches 1 and the second has to stay there.
    pages.NextPage();
    EXPECT_EQ(pages.page(), 1) << "no page past the last";
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    EXPECT_EQ(number.text, "2 / 2");
    EXPECT_TRUE(previous.interactable);
    EXPECT_FALSE(next.interactable) << "greyed on the last page";
}

}  // namespace
}  // namespace pb
