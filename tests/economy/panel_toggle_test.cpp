// The HUD's shop button opens and closes its panel.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/economy/panel_toggle.h"

namespace pb::test {
namespace {

// Toggles twice without running a frame, so each change must take effect within the call. The
// child is never switched itself: its activeInHierarchy follows the panel, which shows that the
// content appears and vanishes with it.
TEST(PanelToggle, ShowsAHiddenPanelAndHidesAShownOne) {
    World world;
    GameObject& panel = world.CreateObject("allyShopPanel");
    GameObject& content = world.CreateObject("buyImp", &panel);
    panel.SetActive(false);
    PanelToggle& toggle = world.CreateObject("alliesButton").AddComponent<PanelToggle>();
    toggle.panel.reset(&panel);

    toggle.Toggle();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(content.activeInHierarchy());
    toggle.Toggle();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(content.activeInHierarchy());
}

}  // namespace
}  // namespace pb::test
