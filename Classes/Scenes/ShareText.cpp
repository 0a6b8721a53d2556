/*
 * Composes the share messages by joining strings. The short overloads choose the title for the
 * language, add the store address and pass both to the long ones, which hold the wording. The
 * title appears twice, once in quotes and once as the hashtag.
 */
#include "Classes/Scenes/ShareText.h"

#include "Classes/Native/PlatformAddresses.h"

std::string ShareText::gameTitle(bool japanese) {
    return japanese ? "プロヴァンティス" : "PLOVANTIS";
}

std::string ShareText::titleText(bool japanese, const std::string& title,
                                 const std::string& storeUrl) {
    if (japanese) {
        return "Android アプリゲーム「" + title + "」 #" + title + " " + storeUrl;
    }
    // The space after the title ends the hashtag, which keeps the address out of it.
    return "Android App Game \"" + title + "\" #" + title + " " + storeUrl;
}

std::string ShareText::progressText(bool japanese, const std::string& title, int stage,
                                    int percentage, const std::string& storeUrl) {
    const std::string stageText = std::to_string(stage);
    const std::string percentText = std::to_string(percentage);
    if (japanese) {
        return "Android アプリゲーム「" + title + "」 ステージ" + stageText + "で" + percentText +
               "％突破！！ #" + title + " " + storeUrl;
    }
    // Title X, stage 3 and 45 percent give: Android App Game "X" Get 45% in STAGE 3 #X, followed
    // by the address.
    return "Android App Game \"" + title + "\" Get " + percentText + "% in STAGE " + stageText +
           " #" + title + " " + storeUrl;
}

std::string ShareText::titleText(bool japanese) {
    return titleText(japanese, gameTitle(japanese), PlatformAddresses::kStorePageUrl);
}

std::string ShareText::progressText(bool japanese, int stage, int percentage) {
    return progressText(japanese, gameTitle(japanese), stage, percentage,
                        PlatformAddresses::kStorePageUrl);
}
