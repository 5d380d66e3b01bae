/*
 * Builds the table of what a saved setting may hold: for each key, its number type and the lowest
 * and highest value. The fixed keys come first, then one ownership key for each gun the gun table
 * sells, and the whole list is handed to `SettingsRules`. The length of the level list is passed
 * in because it caps "levelsUnlocked".
 */
#include "game/saved_key_rules.h"

#include <string>

#include "engine/platform/service_outcome.h"
#include "engine/platform/transaction_id.h"
#include "game/economy/gun_ownership.h"
#include "game/economy/purchase_journal.h"
#include "game/economy/saved_coins.h"
#include "game/level/first_story.h"
#include "game/level/level_records.h"
#include "game/level/level_unlock.h"
#include "game/shared/gun_table.h"
#include "game/shared/player_options.h"
#include "game/ui/mute_manager.h"

namespace pb {

SettingsRules savedKeyRules(int levels) {
    using Type = SettingRule::Type;
    namespace o = player_options;
    // The button scale takes its limits from `player_options`, the same constants its reader
    // checks against, so the two ranges cannot drift apart.
    std::vector<SettingRule> rules = {
        {kCoinsKey, Type::Float, 0, kMaxSavedCoins},
        {kLevelsUnlockedKey, Type::Int, 0, double(levels)},
        {kMutedKey, Type::Int, 0, 1},
        {std::string(FirstStory::kStorySeenKey), Type::Int, 0, 1},
        {o::kMusicVolumeKey, Type::Float, 0, 1},
        {o::kEffectsVolumeKey, Type::Float, 0, 1},
        {o::kScreenShakeKey, Type::Int, 0, 1},
        {o::kReduceFlashesKey, Type::Int, 0, 1},
        {o::kFloatingJoystickKey, Type::Int, 0, 1},
        {o::kLeftHandedKey, Type::Int, 0, 1},
        {o::kButtonScaleKey, Type::Float, o::kMinButtonScale, o::kMaxButtonScale},
        {o::kAimAssistKey, Type::Int, 0, 1},
        {o::kAimModeKey, Type::Int, 0, double(o::AimMode::TwinStick)},
        {o::kDamageNumbersKey, Type::Int, 0, 1},
        {kAdvertOutcomeKey, Type::Int, 0, 5},
        {kPurchaseOutcomeKey, Type::Int, 0, 3},
        // A clear takes some time; a record of months is no record.
        {bestTimeKey(""), Type::Float, 1e-3, 1e7, true},
        {bestHealthKey(""), Type::Int, 0, 100, true},
        {PurchaseJournal::kMarkKey, Type::Int, 1, double(kMaxTransactionNumber + 1)},
    };
    // `loadGunTable` must have run by now: before it the table is empty, the loop adds nothing,
    // and the sold guns' keys end up without rules.
    const GunTable& guns = gunTable();
    for (ShopGun gun = 0; gun < guns.soldCount(); ++gun)
        rules.push_back({guns.sold(gun).saved, Type::Int, 0, kOwned});
    return SettingsRules(std::move(rules));
}

}  // namespace pb
