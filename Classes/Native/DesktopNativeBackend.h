#pragma once

#include "Classes/Native/NativeBackend.h"
#include "Classes/Native/ProcessLauncher.h"

#include <string>
#include <vector>

namespace NativeExt {

// The platform calls on a desktop: sharing opens the social network's web share page in the
// browser (the picture of a picture share is only logged: the page cannot take it), review
// opens the store page, everything else is one log line naming the call and its arguments.
// With programs off (headless) the addresses are only logged too.
class DesktopNativeBackend : public NativeBackend {
  public:
    DesktopNativeBackend();

    // The default browser command: "xdg-open" ("open" on macOS); the address is appended as
    // the last argument.
    static std::vector<std::string> defaultBrowserCommand();

    void setBrowserCommand(std::vector<std::string> command) {
        browserCommand_ = std::move(command);
    }
    const std::vector<std::string>& getBrowserCommand() const { return browserCommand_; }
    // Replaces how the browser command is run (tests record it; headless runs may log it).
    // An empty runner restores ProcessLauncher::spawnDetached.
    void setCommandRunner(ProcessLauncher::CommandRunner runner);
    // Off: no browser command is run at all (not even the runner); each address is logged.
    void setOpensPrograms(bool on) { opensPrograms_ = on; }
    bool getOpensPrograms() const { return opensPrograms_; }

    // With test advertisements (--test-ads) a rectangle advertisement counts as available, so
    // the ending's prompts (share, review, ranking) appear on the desktop too.
    void setTestAdvertisements(bool on) { testAdvertisements_ = on; }

    // The address a share of `text` opens.
    static std::string shareAddress(const std::string& text);

    void vibrate() override;
    void launchTwitter(const std::string& text) override;
    void launchTwitterWithImage(const std::string& text, const std::string& path) override;
    void launchReview() override;
    void launchReviewPopup() override;
    bool getCanAdRectSplashShow() override;
    void showIconAd(int mode) override;
    void shiftSplashRectAd(int y) override;
    void showAdSplash(int kind) override;
    void leaderBoard() override;
    void leaderBoardAndroid(int stage) override;
    void reportScoreAndroid(int score, int stage) override;
    void reportAchievementAndroid(int stage) override;
    void sendStartTracking(int stage) override;
    void sendClearTracking(int stage) override;

  private:
    void openAddress(const std::string& address);

    std::vector<std::string> browserCommand_;
    ProcessLauncher::CommandRunner runner_;
    bool testAdvertisements_ = false;
    bool opensPrograms_ = true;
};

}  // namespace NativeExt
