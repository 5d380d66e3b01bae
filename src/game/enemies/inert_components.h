#pragma once

#include "engine/core/component.h"

namespace pb {

// Components that scenes still carry on enemy objects and that do nothing; they are kept so those
// scenes load unchanged.
class CclownAttack final : public Behaviour {};
class robotgun final : public Behaviour {};
class robotlife final : public Behaviour {};
class NewBehaviourScript final : public Behaviour {};
class Score final : public Behaviour {};
class Bossimpgun final : public Behaviour {};

}  // namespace pb
