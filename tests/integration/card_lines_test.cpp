// The lines players choose by, on the level select's cards and the ally shop's: each says something
// and fits its own box in the game's font, on the smallest screen and the widest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "support/level_session.h"

namespace pb::test {
namespace {

const Vec2 kScreens[] = {{1280, 720}, {2520, 1080}};

// Holds bare pointers, so the strings behind them must outlive the list.
struct CardLine {
    const char* card;
    const char* line;  // the child of the card that holds the line
};

class CardLinesTest : public LevelSession {
protected:
    // A failed ASSERT leaves only this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void load(const char* scene) {
        resetGameStatics();
        ASSERT_TRUE(host.ok());
        ASSERT_TRUE(host.scenes().loadFirst(host.scenes().buildList().indexOf(scene)).empty()) << scene;
        frames(2);
    }
    // Expects exactly one canvas in the scene and searches from its root. Active state plays no
    // part in the walk, so a panel that is switched off can be found and then switched on.
    GameObject& find(std::string_view name) {
        std::vector<Canvas*> canvases = world.FindObjectsOfType<Canvas>();
        GameObject* found = canvases.size() == 1 ? findIn(canvases.front()->gameObject(), name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Depth first, starting with the root itself; where names repeat, the first match wins.
    static GameObject* findIn(GameObject& root, std::string_view name) {
        if (root.name() == name) return &root;
        for (GameObject* child : root.children())
            if (GameObject* found = findIn(*child, name)) return found;
        return nullptr;
    }
    // Each line non-empty, and as laid out at each screen no wider or taller than its box.
    void checkFits(const std::vector<CardLine>& lines) {
        TextRenderer font(nullptr);
        for (const Vec2 screen : kScreens) {
            // The display has to change before the frame runs, so that the interface settles at
            // the new size before it is measured.
            frontend.input.setDisplay(screen, screen);
            frames(1);
            std::vector<Canvas*> canvases = world.FindObjectsOfType<Canvas>();
            ASSERT_EQ(canvases.size(), 1u);
            const std::vector<UiNode> nodes = canvases.front()->layout(screen);
            for (const CardLine& c : lines) {
                SCOPED_TRACE(std::string(c.card) + " at " + std::to_string(int(screen.x)) + "x" +
                             std::to_string(int(screen.y)));
                GameObject* line = find(c.card).FindChild(c.line);
                ASSERT_NE(line, nullptr);
                const Text* text = line->GetComponent<Text>();
                ASSERT_NE(text, nullptr);
                EXPECT_FALSE(text->text.empty());
                const UiNode* node = nullptr;
                // Layout nodes are matched by object, not by name, since every card has a child
                // with the same name. A line the layout left out fails the check below.
                for (const UiNode& n : nodes)
                    if (n.object == line) node = &n;
                ASSERT_NE(node, nullptr);
                // Measured at the pixel size that the node's scale gives, so the text and its rect
                // are in the same units.
                const Vec2 size =
                    font.measure(text->text, TextLabel::pixelSize(text->fontSize, node->scale), text->bold);
                EXPECT_LE(size.x, node->rect.w) << "\"" << text->text << "\" runs out of its box";
                // Height gets a slack of 2; width gets none.
                EXPECT_LE(size.y, node->rect.h + 2) << "\"" << text->text << "\" wraps out of its box";
            }
        }
    }
};

TEST_F(CardLinesTest, EachLevelCardSaysWhatWinsTheLevelAsItsBannerWill) {
    ASSERT_NO_FATAL_FAILURE(load("level_select"));
    find("page2").SetActive(true);  // both pages at once: only the lines' own boxes matter here
    std::vector<std::string> levels;
    for (int level = 1; level <= 12; ++level) levels.push_back("level" + std::to_string(level));
    // Built in full and then left constant, because the CardLine entries keep c_str() pointers
    // into these strings.
    const std::vector<std::string> cards = [&] {
        std::vector<std::string> out;
        for (const std::string& level : levels) out.push_back(level + "Button");
        return out;
    }();
    std::vector<CardLine> lines;
    std::vector<std::pair<std::string, std::string>> said;
    for (const std::string& card : cards) lines.push_back({card.c_str(), "Kind"});
    ASSERT_NO_FATAL_FAILURE(checkFits(lines));
    // The texts are copied out here, so the comparison does not need the level select scene once
    // the levels start.
    for (size_t i = 0; i < cards.size(); ++i)
        said.emplace_back(levels[i], find(cards[i]).FindChild("Kind")->GetComponent<Text>()->text);
    // The arena's line is on a named object of its own instead of a "Kind" child.
    said.emplace_back("arena", find("arenaKind").GetComponent<Text>()->text);

    for (const auto& [scene, kind] : said) {
        SCOPED_TRACE(scene);
        ASSERT_NO_FATAL_FAILURE(startLevel(host.scenes().buildList().indexOf(scene)));
        frames(2);
        GameObject* banner = world.Find("levelGoal");
        ASSERT_NE(banner, nullptr);
        const std::string& goal = banner->GetComponent<Text>()->text;
        // Compares what follows the banner's first line break: "A\nB" gives "B". Without a break,
        // find returns npos, adding 1 wraps to 0, and the whole text is compared.
        EXPECT_EQ(goal.substr(goal.find('\n') + 1), kind);
    }
}

TEST_F(CardLinesTest, EachAllyCardSaysItsRoleInTheFight) {
    ASSERT_NO_FATAL_FAILURE(load("level1"));
    // The panel is opened first so that its cards take part in the layout being measured.
    find("allyShopPanel").SetActive(true);
    std::vector<CardLine> lines;
    for (const char* card : {"buyimp", "buyspiny", "buyspeed", "buygassy", "buywizard", "buycclown",
                             "buybclown", "buyroller", "buywizardfollow"})
        lines.push_back({card, "Role"});
    checkFits(lines);
}

}  // namespace
}  // namespace pb::test
