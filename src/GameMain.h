#pragma once

// The whole program: options, resources, the data folder, the platform and the game; the exit
// status. Called by main on the desktop and by SDL_main (AndroidMain.cpp) on a phone.
int plovantisMain(int argc, char** argv);
