#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace pb {

class TypeRegistry;

// A component's name in content, as a template argument.
template <size_t N>
struct ContentName {
    char text[N]{};
    constexpr ContentName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <class R, ContentName kName>
struct ReceiverEntry {
    using Type = R;
    static constexpr std::string_view name = kName.view();
};

template <class... Entries>
struct ReceiverList {
    static constexpr size_t size = sizeof...(Entries);

    // A receiver's place in the list; a type listed twice or not at all does not compile.
    template <class R>
    static consteval size_t indexOf() {
        constexpr bool matches[] = {std::is_same_v<R, typename Entries::Type>...};
        size_t found = size;
        for (size_t i = 0; i < size; ++i) {
            if (!matches[i]) continue;
            if (found != size) throw "a receiver is listed twice";
            found = i;
        }
        if (found == size) throw "not an enemy damage receiver";
        return found;
    }

    // Calls `visit.template operator()<Entry>()` for each entry, in list order.
    template <class Visit>
    static void forEach(Visit&& visit) {
        (visit.template operator()<Entries>(), ...);
    }
};

class robotDamage;
class alienexp;
class enemydamage;
class bossImpDamage;
class SpawnPointDamage;
class clownDamage;
class gassyDamage;
class speedDamage;
class rollerDamage;

// The enemy damage receivers, each under its content name, in the fixed order in which the player's
// shots look them up on what they strike. A new kind is one entry here: it is registered, checked for
// its TakeDamage(int) and struck by those shots from this entry alone.
using EnemyReceivers =
    ReceiverList<ReceiverEntry<robotDamage, "robotDamage">, ReceiverEntry<alienexp, "alienexp">,
                 ReceiverEntry<enemydamage, "enemydamage">, ReceiverEntry<bossImpDamage, "bossImpDamage">,
                 ReceiverEntry<SpawnPointDamage, "SpawnPointDamage">,
                 ReceiverEntry<clownDamage, "clownDamage">, ReceiverEntry<gassyDamage, "gassyDamage">,
                 ReceiverEntry<speedDamage, "speedDamage">, ReceiverEntry<rollerDamage, "rollerDamage">>;

// A receiver kind, as hit sources name them in their check lists: its place in EnemyReceivers.
enum class ReceiverKind : uint8_t {};

template <class R>
inline constexpr ReceiverKind kindOf = ReceiverKind(EnemyReceivers::indexOf<R>());

inline constexpr size_t kReceiverKindCount = EnemyReceivers::size;

// Registers every enemy damage receiver under its content name.
void registerEnemyReceivers(TypeRegistry& registry);

}  // namespace pb
