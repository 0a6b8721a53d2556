#pragma once

// What the ending screen of a failed run may ask the player, chosen by the game screen when
// the run ends (GameScene::checkEndingStatus) and handed to EndingScene as its int status.
// A cleared run and a replay ask nothing (a replay passes kOrdinaryRun).
namespace EndingPrompt {
enum Code : int {
    kOrdinaryRun = 0,  // share, one time in four, from 1 %
    kGoodRun = 1,      // a new best or 80 % and more: share, one time in three
    kShortRun = 2,     // 14 % or less after more than two trials: rankings, one time in four
    kReviewDue = 3,    // more than four trials and no review asked yet: the review, always
};
}  // namespace EndingPrompt
