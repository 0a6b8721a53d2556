// The sub-commands of plovantis-assets. Each reads its options, does one build step and
// throws std::runtime_error with a message naming the asset at fault.
#pragma once

#include "Options.h"

namespace plovantis::assets {

// Sources against the manifest: every frame has its SVG at the listed size, no SVG is unlisted,
// every score and font source exists. --manifest --art --sound --stamp
void checkSources(const Options& opt);
// One SVG into a PNG at the manifest's scale. --manifest --sheet --frame --art --out --rsvg
void rasterFrame(const Options& opt);
// A sheet's frame PNGs into its atlas and property list. --manifest --sheet --frames --out
void packSheet(const Options& opt);
// A sheet's frames on a labelled grid. --manifest --sheet --frames --font --out
void drawContactSheet(const Options& opt);
// A font of the manifest into the fonts folder. --manifest --font --out
void buildFont(const Options& opt);
// A score into a WAV, then MP3 when the name asks for it. --manifest --sound --scores --out --lame
void buildSound(const Options& opt);
// The game's icon from the title art at one size (PNG). --art --size --out --rsvg
void buildIcon(const Options& opt);

}  // namespace plovantis::assets
