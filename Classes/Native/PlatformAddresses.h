#pragma once

// Web addresses of the game's platform pages, shared by the share texts and the desktop
// services. Plain constants: no keys or account data belong here.
namespace PlatformAddresses {

// The store page of the app (also the last part of every share text).
inline constexpr const char* kStorePageUrl =
    "https://play.google.com/store/apps/details?id=jp.quenlor.Plovantis";

// The social network's web share page; the percent-encoded UTF-8 text follows directly.
inline constexpr const char* kShareWebPageUrl = "https://twitter.com/intent/tweet?text=";

}  // namespace PlatformAddresses
