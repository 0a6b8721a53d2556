#pragma once

#include <array>

#include "Engine/Base/Rgb8.h"

// Constants every screen shares: fonts, colour lists, screen tags and game modes.

// 0 normal, 1 Extreme (the whole run 1.5 times as fast). Stages are 1..8 in each mode.
enum _GameMode : int { kGameModeNormal = 0, kGameModeExtreme = 1 };
// The run's scroll weight in Extreme mode (1 in the normal mode).
inline constexpr float kExtremeScrollWeight = 1.5f;

// The tag of each screen's one object in its scene; the same numbers choose the music, with 4
// for the stage-clear music.
enum SceneTags : int {
    kSceneTagTitle = 0,
    kSceneTagSelect = 1,
    kSceneTagGame = 2,
    kSceneTagEnding = 3,
    kSceneTagClear = 4,
};

inline constexpr int kStageCount = 8;

inline constexpr const char* fontArial = "Arial";
inline constexpr const char* mainFont = "main_font.ttf";      // vector font
inline constexpr const char* numberFont = "number_font.fnt";  // bitmap font of digits and %
inline constexpr const char* endingFont = "ending_font.fnt";  // bitmap font

// Backdrops and sky, by background look 0..4 (and the select screen's colour cycle).
inline constexpr std::array<Rgb8, 5> backColors = {Rgb8{108, 192, 216}, Rgb8{29, 43, 105},
                                                   Rgb8{248, 182, 43}, Rgb8{195, 13, 35},
                                                   Rgb8{137, 137, 137}};
// Mountain tints, by background look 0..4.
inline constexpr std::array<Rgb8, 5> mountainColors = {
    Rgb8{64, 146, 142}, Rgb8{21, 32, 65}, Rgb8{203, 124, 19}, Rgb8{122, 23, 28}, Rgb8{89, 86, 86}};
// The progress meter's tints: white, grey, orange, green.
inline constexpr std::array<Rgb8, 4> meterColors = {Rgb8{255, 255, 255}, Rgb8{137, 137, 137},
                                                    Rgb8{243, 152, 0}, Rgb8{142, 195, 31}};

// Screens whose visible height is at most kShortScreenHeight units (the 2:3 phones) show the
// game layer kShortScreenShift units lower, so the course keeps clear of the meter; what covers
// the screen behind it reaches that much higher.
inline constexpr float kShortScreenHeight = 480.0f;
inline constexpr float kShortScreenShift = 70.0f;
// How far the game layer sits below its place on a screen `visibleHeight` units high.
constexpr float shortScreenShift(float visibleHeight) {
    return visibleHeight <= kShortScreenHeight ? kShortScreenShift : 0.0f;
}

// A button's pressed picture is its normal frame tinted this grey.
inline constexpr Rgb8 kPressedTint{166, 166, 166};
// Every button press plays this effect.
inline constexpr const char* kButtonSound = "SE_Enter.mp3";
