#pragma once

#include <array>

#include "Classes/Native/JniMethod.h"

// Every Java method the native side reaches, with its exact JNI signature: the static
// methods of the app's two classes that native code calls, and the native methods of the
// video class that Java calls (exported as Java_jp_quenlor_Plovantis_VideoAdActivity_<name>).
// The JVM test checks these lists against the Java classes by reflection.
namespace JniBridgeMethods {

inline constexpr const char* kFacadeClass = "jp/quenlor/Plovantis/Plovantis";
inline constexpr const char* kVideoClass = "jp/quenlor/Plovantis/VideoAdActivity";

inline constexpr JniMethod kVibrate{"vibrate", "()V"};
inline constexpr JniMethod kLaunchTwitter{"launchTwitter", "(Ljava/lang/String;)V"};
inline constexpr JniMethod kLaunchTwitterWithImage{"launchTwitterWithImage",
                                                   "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr JniMethod kLaunchReview{"launchReview", "()V"};
inline constexpr JniMethod kLaunchReviewPopup{"launchReviewPopup", "()V"};
inline constexpr JniMethod kGetCanAdRectSplashShow{"getCanAdRectSplashShow", "()Z"};
inline constexpr JniMethod kShowIconAd{"showIconAd", "(I)V"};
inline constexpr JniMethod kShiftSplashRectAd{"shiftSplashRectAd", "(I)V"};
inline constexpr JniMethod kShowAdSplash{"showAdSplash", "(I)V"};
inline constexpr JniMethod kShowAllLeaderBoard{"showAllLeaderBoard", "()V"};
inline constexpr JniMethod kShowLeaderBoard{"showLeaderBoard", "(I)V"};
inline constexpr JniMethod kReportScore{"reportScore", "(II)V"};
inline constexpr JniMethod kReportAchievement{"reportAchievement", "(I)V"};
inline constexpr JniMethod kSendStartTracking{"sendStartTracking", "(I)V"};
inline constexpr JniMethod kSendClearTracking{"sendClearTracking", "(I)V"};

inline constexpr std::array kFacadeMethods{kVibrate,
                                           kLaunchTwitter,
                                           kLaunchTwitterWithImage,
                                           kLaunchReview,
                                           kLaunchReviewPopup,
                                           kGetCanAdRectSplashShow,
                                           kShowIconAd,
                                           kShiftSplashRectAd,
                                           kShowAdSplash,
                                           kShowAllLeaderBoard,
                                           kShowLeaderBoard,
                                           kReportScore,
                                           kReportAchievement,
                                           kSendStartTracking,
                                           kSendClearTracking};

inline constexpr JniMethod kShowAdVideo{"showAdVideo", "()Z"};
inline constexpr JniMethod kGetIsVideoAvailable{"getIsVideoAvailable", "()Z"};

inline constexpr std::array kVideoMethods{kShowAdVideo, kGetIsVideoAvailable};

// Native methods of the video class (Java calls them; see VideoAdJni.h).
inline constexpr std::array kVideoNatives{JniMethod{"reportVideoAdAvailable", "()V"},
                                          JniMethod{"didVideoAdShowFinish", "(Z)V"},
                                          JniMethod{"reportVideoAdClosed", "()V"}};

}  // namespace JniBridgeMethods
