#pragma once

#include <string>

namespace pb {

// The reverse-domain identifier the app is published under (the PB_STORE_ID build setting); the
// coin packs are named after it.
std::string appStoreIdentifier();

// The local store's catalogue of products, in the content folder.
inline constexpr const char* kStoreCatalogueFile = "store_catalogue.json";

}  // namespace pb
