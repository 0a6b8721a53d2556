// plovantis: the game on the desktop (GameMain.cpp).
#include "src/GameMain.h"

int main(int argc, char** argv) {
    return plovantisMain(argc, argv);
}
