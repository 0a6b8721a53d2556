#pragma once

#include <string>

// The texts the title and the ending screen share on the social network, in Japanese or English.
// The game title and the store address are inserted as they are, never read as a format, so a '%'
// in either reaches the text unchanged. UTF-8 throughout.
class ShareText {
  public:
    ShareText() = delete;

    // "プロヴァンティス" in Japanese, else "PLOVANTIS".
    static std::string gameTitle(bool japanese);

    // The game's own share text: title, title as the hashtag, store address.
    static std::string titleText(bool japanese, const std::string& title,
                                 const std::string& storeUrl);
    // How far a failed run got: stage 1..8, percentage 0..100.
    static std::string progressText(bool japanese, const std::string& title, int stage,
                                    int percentage, const std::string& storeUrl);

    // The texts above with this platform's title and store address.
    static std::string titleText(bool japanese);
    static std::string progressText(bool japanese, int stage, int percentage);
};
