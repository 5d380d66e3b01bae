// Whatever becomes of the store's own file between two runs, the packs bought afterwards pay their
// coins, and every pack pays once however often the game restarts: the saved journal, not the file,
// says what was paid.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "engine/services/local_store.h"
#include "game/economy/game_services.h"
#include "game/economy/shop_manager.h"
#include "game/game_types.h"
#include "support/command_run.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// The game on its own content, in the coin store, every sheet answered yes.
struct Game {
    // The statics are reset first because shopManager::coins outlives a Game. The balance a run
    // shows then comes from its data folder, so a second Game on the same folder acts as a
    // restart.
    explicit Game(const fs::path& data) {
        resetGameStatics();
        host = std::make_unique<GameHost>(GameHost::Options{PB_SOURCE_DIR "/content", 1, data},
                                          std::make_unique<HeadlessAudio>(""));
        services = installGameServices(*host, {AdvertOutcome::Off, PurchaseOutcome::Complete});
        EXPECT_TRUE(host->scenes().loadFirst(host->scenes().buildList().indexOf("coin_store")).empty());
        frontend = std::make_unique<Frontend>(*host);
        frames(2);
    }
    // Takes the run down from the outside in: the frontend, which was built on the host, goes
    // first, then the services installed on it, and the host last.
    ~Game() {
        frontend.reset();
        services = {};
        host.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frontend->frame(1.0f / 60);
    }
    // Starts a purchase and runs frames until its sheet has had its time: kSheetSeconds at 60
    // frames a second, plus three more so that the payment is through before the next purchase
    // begins.
    void buy(int pack) {
        LocalStore& store = *services.store();
        store.Purchase(store.productId("item" + std::to_string(pack)));
        frames(int(LocalStore::kSheetSeconds * 60) + 3);
    }

    std::unique_ptr<GameHost> host;
    GameServices services;
    std::unique_ptr<Frontend> frontend;
};

// The sum is 17000, so two rounds of the three packs make 34000; a float holds both exactly.
constexpr float kThreePacks = 2000 + 5000 + 10000;

struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> apply;
    bool unkept = false;  // the store can no longer write its file: the player is told
};

// Clears the path first, so the text lands in a new regular file and not in whatever stood there.
void write(const fs::path& file, const std::string& text) {
    fs::remove_all(file);
    std::ofstream(file, std::ios::binary) << text;
}

TEST(StoreDamage, PacksBoughtAfterAnyDamageToTheStoreFilePayOnceEach) {
    const fs::path dir = test::freshScratchFolder("store-damage-");
    // A short run in a folder of its own supplies a real product id for the last case; the string
    // is copied before the temporary Game ends.
    const std::string pack1 = Game(dir / "probe").services.store()->productId("item1");
    const Damage damages[] = {
        {"deleted", [](const fs::path& f) { fs::remove(f); }},
        {"empty", [](const fs::path& f) { write(f, ""); }},
        {"truncated",
         [](const fs::path& f) {
             std::ifstream in(f);
             const std::string text{std::istreambuf_iterator<char>(in), {}};
             write(f, text.substr(0, text.size() / 2));
         }},
        {"garbage", [](const fs::path& f) { write(f, std::string("\0\xff{]not json", 13)); }},
        {"huge",
         [](const fs::path& f) {
             // Still valid JSON, but padded with 2 << 20 spaces, which is 2 MiB, so its size is
             // what sets this case apart.
             write(f, "{\"next\": 1, \"pending\": []" + std::string(2 << 20, ' ') + "}");
         }},
        {"a folder",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directories(f / "inside");
         }},
        {"a FIFO",
         [](const fs::path& f) {
             fs::remove(f);
             ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
         }},
        {"a link to /dev/zero",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_symlink("/dev/zero", f);
         }},
        {"unwritable",
         [](const fs::path& f) {
             fs::path temp = f;
             temp += ".tmp";
             // A folder that is not empty takes the name with .tmp added, so no file can be opened
             // for writing there.
             fs::create_directories(temp / "inside");
         },
         true},
        {"a counter set back", [](const fs::path& f) { write(f, R"({"next": 1, "pending": []})"); }},
        {"a counter that is no number",
         [](const fs::path& f) { write(f, R"({"next": "T9", "pending": []})"); }},
        {"an overflowing counter",
         [](const fs::path& f) { write(f, R"({"next": 9223372036854775807, "pending": []})"); }},
        {"an empty id",
         [&](const fs::path& f) {
             write(f, R"({"next": 1, "pending": [{"product": ")" + pack1 + R"(", "transaction": ""}]})");
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Every case has its own folder, so no balance or journal carries over from the damage
        // before it.
        const fs::path data = dir / damage.name;
        {
            Game game(data);
            for (int pack = 1; pack <= 3; ++pack) game.buy(pack);
            ASSERT_FLOAT_EQ(shopManager::coins, kThreePacks);
        }
        damage.apply(data / "store.json");
        {
            // The tail is cleared so that the notices counted below come from the second run
            // alone.
            Log::clearTail();
            Game game(data);
            for (int pack = 1; pack <= 3; ++pack) game.buy(pack);
            // 17000 restored from the first run plus 17000 paid now. A new purchase mistaken for a
            // paid one would give less, a pack paid twice more.
            EXPECT_FLOAT_EQ(shopManager::coins, 2 * kThreePacks);
            EXPECT_TRUE(game.services.store()->pending().empty());
            int told = 0;
            for (const std::string& line : Log::tail(400))
                told +=
                    line.find(std::string("notice shown: ") + LocalStore::kUnkeptNotice) != std::string::npos;
            EXPECT_EQ(told, damage.unkept ? 1 : 0) << "once for the three packs";
        }
        // Nothing is bought in these runs, so a total above 34000 would mean that a restart paid
        // an old purchase again.
        for (int restart = 1; restart <= 2; ++restart) {
            Game game(data);
            EXPECT_FLOAT_EQ(shopManager::coins, 2 * kThreePacks) << "restart " << restart;
        }
    }
    resetGameStatics();
}

}  // namespace
}  // namespace pb
