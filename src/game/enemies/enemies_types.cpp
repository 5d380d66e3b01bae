/*
 * Ties the enemy component classes to the names that scene content knows them by, and clears the
 * static state they share. Registration is a flat list with one string and one class per line, so
 * a new enemy component needs its own line here before content can name it.
 */
#include "game/enemies/enemies_types.h"

#include "engine/core/registry.h"
#include "game/enemies/attack_triggers.h"
#include "game/enemies/boss_imp.h"
#include "game/enemies/distance_keepers.h"
#include "game/enemies/enemy_guns.h"
#include "game/enemies/followers.h"
#include "game/enemies/gun_face.h"
#include "game/enemies/hostile_projectiles.h"
#include "game/enemies/hostile_strikes.h"
#include "game/enemies/inert_components.h"
#include "game/enemies/physics_chasers.h"
#include "game/enemies/strike_swing.h"
#include "game/ui/particle_ctrl.h"

namespace pb {

void registerEnemyTypes(TypeRegistry& registry) {
    // The string is what existing scenes refer to, so it has to stay as it is even if the class is
    // renamed.
    registry.add<EnemyFollow>("EnemyFollow");
    registry.add<CclownFollow>("CclownFollow");
    registry.add<speedFollow>("speedFollow");
    registry.add<gassyFollow>("gassyFollow");
    registry.add<robotFollow>("robotFollow");
    registry.add<rollerFollow>("rollerFollow");
    registry.add<alienFollow>("alienFollow");
    registry.add<saucerFollow>("saucerFollow");
    registry.add<butterflyFollow>("butterflyFollow");
    registry.add<Bossimp>("Bossimp");
    registry.add<enemy>("enemy");
    registry.add<clownMotion>("clownMotion");
    registry.add<gunFace>("gunFace");

    registry.add<alienGun>("alienGun");
    registry.add<robotgunTrigger>("robotgunTrigger");
    registry.add<gassygunTrigger>("gassygunTrigger");
    registry.add<speedAttack>("speedAttack");
    registry.add<gassyWeapon>("gassyWeapon");
    registry.add<Attack>("Attack");
    registry.add<spinyattackCheck>("spinyattackCheck");
    registry.add<Objectdisable>("Objectdisable");
    registry.add<clownAnim>("clownAnim");
    registry.add<clownShooting>("clownShooting");
    // Registered with the enemies although its header sits in the ui folder, because clownShooting
    // drives its static switch.
    registry.add<particleCtrl>("particleCtrl");

    registry.add<enemybullet>("enemybullet");
    registry.add<enemySpeedBullet>("enemySpeedBullet");
    registry.add<alienBullet>("alienBullet");
    registry.add<robotbullet>("robotbullet");
    registry.add<club>("club");
    registry.add<hammer>("hammer");
    registry.add<strikeSwing>("strikeSwing");
    registry.add<spinyHit>("spinyHit");
    registry.add<CclownDdefaultdamage>("CclownDdefaultdamage");
    registry.add<clownShooting2>("clownShooting2");

    // These classes have no fields or behaviour of their own, but their names must remain
    // registered for the scenes that still carry them.
    registry.add<CclownAttack>("CclownAttack");
    registry.add<robotgun>("robotgun");
    registry.add<robotlife>("robotlife");
    registry.add<NewBehaviourScript>("NewBehaviourScript");
    registry.add<Score>("Score");
    registry.add<Bossimpgun>("Bossimpgun");
}

void resetEnemyStatics() {
    // A static outlives the objects that changed it. clownShooting may have left this one true,
    // and without the reset the particle effects could still be switched off for enemies created
    // later.
    particleCtrl::disabled = false;
}

}  // namespace pb
