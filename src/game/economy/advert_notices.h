#pragma once

namespace pb {

class World;

inline constexpr const char* kAdvertLoadFailedNotice =
    "No advert could be loaded. Advert rewards are unavailable for now.";
inline constexpr const char* kAdvertShowFailedNotice =
    "The advert could not be shown. Please try again later.";

// A rewarded advert the player counts on failed: they read it once (PlayerNotices), until an advert
// loads or shows again. Nothing is said while adverts are off, as the advert buttons already say.
void tellAdvertTrouble(World& world, const char* sentence);
void advertTroubleOver(World& world, const char* sentence);

}  // namespace pb
